// PLACEHOLDER PRODUCT DATA
//
// The members of the printer-information and firmware hand-over lists are
// product data this program does not have. Every "Model-L3.." name below is
// an invented placeholder. The data keeps the number of distinct models of
// each list. Replace the data here, and only here, with the real product
// data.

#include "FirmwareModelLists.h"

const FirmwareModelListsData FirmwareModelLists = {
    // Printer information.
    .InfoNoDateModels = ",Model-L301,Model-L302,Model-L303,Model-L304,Model-L305,Model-L306,Model-L307,Model-L308,",
    .InfoMileageCaptionModels = ",Model-L309,Model-L310,",
    .InfoVersionProbeModels = ",Model-L311,Model-L312,Model-L313,Model-L314,",
    .InfoHeatCounterModels = ",Model-L315,Model-L316,Model-L317,Model-L318,Model-L319,Model-L320,Model-L321,",
    .InfoHeatCounterIntModels = ",Model-L322,Model-L323,Model-L324,Model-L325,Model-L326,Model-L327,Model-L328,"
                                "Model-L329,Model-L330,Model-L331,Model-L332,Model-L333,Model-L334,Model-L335,",
    .InfoMeterCounterModels = ",Model-L336,Model-L337,Model-L338,Model-L339,Model-L340,",
    .InfoPrinterVersionModels = ",Model-L341,Model-L342,Model-L343,Model-L344,Model-L345,Model-L346,",
    .InfoSlowVersionModels = ",Model-L347,",

    // Firmware hand-over.
    .UpdateMethodQueryModel = ",Model-L348,",
    .DfuVidPidModels = ",Model-L349,Model-L350,Model-L351,Model-L352,Model-L353,Model-L354,Model-L355,Model-L356,"
                       "Model-L357,",
    .DfuOtaModels = ",Model-L358,Model-L359,Model-L360,Model-L361,",
};
