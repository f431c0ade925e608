// Compiled with the include path of model/: the lab belongs to a layer above,
// so its header must not be found.
#include "screen/lab.h"
