#include "../core/AppContext.h"
