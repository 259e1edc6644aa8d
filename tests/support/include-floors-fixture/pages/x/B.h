#include "pages/y/C.h"
