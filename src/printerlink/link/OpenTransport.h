#pragma once

#include "LinkSettings.h"
#include "LinkTransport.h"
#include "PortString.h"

#include <memory>

// Opens the transport a checked port string names; null with result set on
// failure.
std::unique_ptr<LinkTransport> OpenTransport(const PortSpec &port, const LinkSettings &settings, int &result);
