#pragma once
// The fake module's one window: it lists what ModulCreate received, one
// "key=value" per line in the static control kValuesId, and answers the
// host's "Merovax" messages.
#include <windows.h>

#include <cstdint>

namespace fake {

constexpr int kValuesId = 100;
constexpr int kDefaultsId = 101;
constexpr int kChangeId = 102;
constexpr int kSwitchId = 103;
constexpr int kOkId = 104;

struct Received {
    std::int32_t left, top, width, height, os, language;
    const char* caption;
    const char* hint;
    std::uint32_t mask;
    std::int32_t helpId;
};

void SetInstance(HINSTANCE instance);
bool ShowForm(const Received& values);
bool DestroyForm();
int ChangedState();
void SetChangedState(int state);
bool DefaultsRequested();

}  // namespace fake
