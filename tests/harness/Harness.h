// Everything a Windows test of the module needs, in one include.
#pragma once
#include "ChildLoad.h"
#include "DialogWatcher.h"
#include "Files.h"
#include "HostListener.h"
#include "InputDriver.h"
#include "ModuleTest.h"
#include "PeImage.h"
#include "Pixels.h"
#include "TempFolder.h"
#include "TestRegistry.h"
#include "Texts.h"
#include "WindowQueries.h"
