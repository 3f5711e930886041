// PLACEHOLDER PRODUCT DATA
//
// The members of the test-text dialogs' own model lists are product data this
// program does not have. Every "Model-L96.."-"Model-L99.." and "Model-M8.."
// name below is an invented placeholder. The data keeps what the program
// relies on: the number of distinct models of each list, and the CPCL country
// list holding the same fourteen models as the font-2 list.
// Replace the data here, and only here, with the real product data.

#include "TestPrintModelLists.h"

namespace {
constexpr const char *Font2Models = ",Model-L960,Model-L961,Model-L962,Model-L963,Model-L964,Model-L965,Model-L966,"
                                    "Model-L967,Model-L968,Model-L969,Model-L970,Model-L971,Model-L972,Model-L973,";
} // namespace

const TestPrintModelListsData TestPrintModelLists = {
    .LabelTextFont2Models = Font2Models,
    .LabelTextFont2ShownModels = ",Model-L974,",
    .LabelTextFont9Models = ",Model-L975,Model-L976,",
    .WideLabelModels = ",Model-L977,Model-L978,Model-L979,Model-L980,Model-L981,Model-L982,Model-L983,Model-L984,",
    .TallLabelModels = ",Model-L985,Model-L986,Model-L987,Model-L988,Model-L989,Model-L990,",
    .CpclCountryModels = Font2Models,

    .PrintTextJolm1Models = ",Model-M801,Model-M802,Model-M803,Model-M804,Model-M805,",
    .PrintTextCpclFeedModels = ",Model-M806,",
    .PrintTextKeyModels = ",Model-M807,Model-M808,Model-M809,Model-M810,Model-M811,Model-M812,Model-M813,"
        "Model-M814,Model-M815,Model-M816,Model-M817,Model-M818,Model-M819,Model-M820,Model-M821,Model-M822,",
    .PrintTextPlainModels = ",Model-M823,Model-M824,",
    .PrintTextZplKeyModels = ",Model-M825,Model-M826,Model-M827,Model-M828,Model-M829,",
};
