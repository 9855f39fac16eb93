// Defines the GUIDs that the generated header only declares.
#include <initguid.h>

#include "Tavelin_h.h"
