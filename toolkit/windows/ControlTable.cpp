#include "ControlTable.h"

#include <atomic>

#include "ThreadSlot.h"
#include "Vector.h"

namespace vx::ControlTable {

namespace {
const char* const kControlProp = "Vx73.Control";

struct Entry {
    HWND hwnd;
    Control* control;
};

struct Table {
    Vector<Entry> entries;
    // A window is in the property only: a miss must ask the property.
    bool incomplete = false;
};

// A window's messages come on the thread that made it: one table per thread.
ThreadSlot<Table> t_table;
// A window was left to the property because its thread got no table: a
// table made after that cannot be sure to hold all of its thread's windows.
std::atomic<bool> g_leftWithoutTable{false};

Table* TableOfThread() {
    if (Table* t = t_table.Get()) return t;
    auto* t = new Table;
    if (t) t->incomplete = g_leftWithoutTable.load(std::memory_order_relaxed);
    if (t && !t_table.Set(t)) {
        delete t;
        t = nullptr;
    }
    return t;
}
}  // namespace

void Remember(HWND hwnd, Control* control) {
    SetPropA(hwnd, kControlProp, control);
    Table* t = TableOfThread();
    if (!t) {
        // Without a table every lookup asks the property, and so does every
        // table made later.
        g_leftWithoutTable.store(true, std::memory_order_relaxed);
        return;
    }
    if (!t->entries.push_back({hwnd, control})) t->incomplete = true;
}

void Forget(HWND hwnd) {
    RemovePropA(hwnd, kControlProp);
    Table* t = t_table.Get();
    if (!t) return;
    for (Entry& e : t->entries) {
        if (e.hwnd != hwnd) continue;
        t->entries.erase(&e);
        break;
    }
    // The thread's last window gone: so is its table.
    if (t->entries.empty() && !t->incomplete) {
        t_table.Set(nullptr);
        delete t;
    }
}

Control* Find(HWND hwnd) {
    if (!hwnd) return nullptr;
    const Table* t = t_table.Get();
    if (t) {
        for (const Entry& e : t->entries)
            if (e.hwnd == hwnd) return e.control;
        if (!t->incomplete) return nullptr;
    }
    return static_cast<Control*>(GetPropA(hwnd, kControlProp));
}

}  // namespace vx::ControlTable
