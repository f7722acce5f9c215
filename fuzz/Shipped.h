#pragma once

#include "domain/LayerConfiguration.h"

// The shipped layer configuration, read once.
const LayerConfiguration &shippedConfiguration();
