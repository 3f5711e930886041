#include "TestFormDialogs.h"

#include "DialogFactory.h"

void RegisterTestFormDialogs()
{
}
