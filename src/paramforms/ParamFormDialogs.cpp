#include "ParamFormDialogs.h"

#include "DialogFactory.h"

void RegisterParamFormDialogs()
{
}
