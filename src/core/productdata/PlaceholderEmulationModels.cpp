// PLACEHOLDER PRODUCT DATA
//
// The members of the emulation lists are product data this program does not
// have. Every "Model-L4.." name below is an invented placeholder. The data
// keeps what the program relies on: the number of models of each list, the
// ZPL list holding the first list and two more, the short list holding the
// first list but four, and the two empty entries of each list.
// Replace the data here, and only here, with the real product data.

#include "EmulationModelLists.h"

const EmulationModelListsData EmulationModelLists = {
    .EmulationModelList = ",Model-L401,Model-L402,Model-L403,Model-L404,Model-L405,Model-L406,Model-L407,"
                          "Model-L408,Model-L409,Model-L410,Model-L411,Model-L412,Model-L413,Model-L414,"
                          "Model-L415,,,",
    .EmulationModelListZpl = ",Model-L401,Model-L402,Model-L403,Model-L404,Model-L405,Model-L406,Model-L407,"
                             "Model-L408,Model-L409,Model-L410,Model-L411,Model-L412,Model-L413,Model-L414,"
                             "Model-L415,Model-L416,Model-L417,,,",
    .EmulationModelListShort = ",Model-L401,Model-L402,Model-L403,Model-L404,Model-L405,Model-L406,Model-L407,"
                               "Model-L408,Model-L409,Model-L410,Model-L411,,,",
};
