#pragma once
// The tutorial pointer is a host class of its own now; this name stays for the files that
// still include it here.

#include "core/host/GuideClick.h"
