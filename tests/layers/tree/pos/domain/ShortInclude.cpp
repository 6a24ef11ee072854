#include "core/AppContext.h"
