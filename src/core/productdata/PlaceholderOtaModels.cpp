// PLACEHOLDER PRODUCT DATA
//
// The members of the over-the-air update dialog's lists are product data
// this program does not have. Every "Model-L3.." name below is an invented
// placeholder. The data keeps the number of distinct models of each list.
// Replace the data here, and only here, with the real product data.

#include "OtaModelLists.h"

const OtaModelListsData OtaModelLists = {
    .OtaWifiModels = ",Model-L362,Model-L363,Model-L364,",
    .OtaLongWaitModels = ",Model-L365,Model-L366,",
    .OtaNoModeModels = ",Model-L367,Model-L368,Model-L369,Model-L370,Model-L371,Model-L372,Model-L373,Model-L374,"
                       "Model-L375,Model-L376,Model-L377,Model-L378,Model-L379,Model-L380,Model-L381,",
};
