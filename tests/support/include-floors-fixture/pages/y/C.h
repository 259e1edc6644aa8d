#include "pages/x/B.h"
