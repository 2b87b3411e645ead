#include "level/popup_manager.h"
