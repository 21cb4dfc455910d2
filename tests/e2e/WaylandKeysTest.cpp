#include "WaylandE2eTest.h"
