/*
 * Reports a form's load error before deleting the form that holds it.
 */
#include "LoadedForm.h"

#include "Application.h"

bool LoadedOrReported(TfrmTippTemplate* form) {
    if (!form->LoadError()) return true;
    vx::Application::Report(form->LoadError());
    delete form;
    return false;
}
