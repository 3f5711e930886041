// PLACEHOLDER PRODUCT DATA
//
// The member of the raw command console's DPL list is product data this
// program does not have. The "Model-C1.." name below is an invented
// placeholder. The data keeps the number of distinct models of the list.
// Replace the data here, and only here, with the real product data.

#include "ConsoleModelLists.h"

const ConsoleModelListsData ConsoleModelLists = {
    .ConsoleDplModels = ",Model-C101,",
};
