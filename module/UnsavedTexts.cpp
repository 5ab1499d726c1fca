/*
 * Looks up each question by its TextId, passing the file's path along where the question is about
 * a file.
 */
#include "UnsavedTexts.h"

#include "LanguageText.h"

vx::String UnsavedTexts::ChangedFile(const vx::String& path) { return Text(TextId::ChangedFile, path); }
vx::String UnsavedTexts::UnsavedNewBatch() { return Text(TextId::UnsavedNewBatch); }
vx::String UnsavedTexts::ChangedElsewhere(const vx::String& path) { return Text(TextId::ChangedElsewhere, path); }
