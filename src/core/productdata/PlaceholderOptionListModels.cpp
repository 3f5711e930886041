// PLACEHOLDER PRODUCT DATA
//
// The members of the option lists' literal model lists are product data this
// program does not have. Every "Model-..." name below is an invented
// placeholder; only the number of models in each list is kept. Replace the
// data here, and only here, with the real product data.

#include "OptionListModels.h"

const OptionListModelsData OptionListModels = {
    .SpeedUpTo3Models = ",Model-L701,Model-L702,Model-L703,",
    .SpeedUpTo4Models = ",Model-L704,Model-L705,",
    .SpeedUpTo6Models = ",Model-L706,Model-L707,Model-L708,Model-L709,Model-L710,Model-L711,Model-L712,Model-L713,"
                        "Model-L714,Model-L715,Model-L716,Model-L717,Model-L718,Model-L719,Model-L720,Model-L721,"
                        "Model-L722,Model-L723,Model-L724,Model-L725,Model-L726,Model-L727,Model-L728,Model-L729,"
                        "Model-L730,Model-L731,",
    .SpeedForced4Model = "Model-L732",
    .PaperWidth48Models = ",Model-L733,Model-L734,Model-L735,Model-L736,Model-L737,Model-L738,Model-L739,"
                          "Model-L740,Model-L741,Model-L742,Model-L743,Model-L744,Model-L745,",
    .PaperWidth72Models = ",Model-L746,",
    .PaperWidth56AppendedModels = ",Model-L747,Model-L748,Model-L749,",
    .PaperWidth80AppendedModels = ",Model-L750,Model-L751,Model-L752,",
    .CodePageTableAModels = ",Model-M701,",
    .CodePageTableBModels = ",Model-M702,Model-M703,Model-M704,Model-M705,",
};
