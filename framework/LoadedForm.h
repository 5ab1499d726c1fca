// A form just constructed, as ModulCreate takes it over.
#pragma once
#include "MainTippU.h"

// True when the form's layout was loaded and its controls bound. Otherwise
// the error is shown in the error box, as every creation failure is, the
// form is deleted and false comes back.
bool LoadedOrReported(TfrmTippTemplate* form);
