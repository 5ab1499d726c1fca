#include "ControlTable.h"

#include "ThreadSlot.h"
#include "Vector.h"

namespace vx::ControlTable {

namespace {
struct Entry {
    HWND hwnd;
    Control* control;
};

struct Table {
    Vector<Entry> entries;
};

// A window's messages come on the thread that made it: one table per thread.
ThreadSlot<Table> t_table;

Table* TableOfThread() {
    if (Table* t = t_table.Get()) return t;
    auto* t = new Table;
    if (t && !t_table.Set(t)) {
        delete t;
        t = nullptr;
    }
    return t;
}
}  // namespace

bool Remember(HWND hwnd, Control* control) {
    Table* t = TableOfThread();
    if (!t) return false;
    if (t->entries.push_back({hwnd, control})) return true;
    // The thread's first window not taken: no table is left without one.
    if (t->entries.empty()) {
        t_table.Set(nullptr);
        delete t;
    }
    return false;
}

void Forget(HWND hwnd) {
    Table* t = t_table.Get();
    if (!t) return;
    for (Entry& e : t->entries) {
        if (e.hwnd != hwnd) continue;
        t->entries.erase(&e);
        break;
    }
    // The thread's last window gone: so is its table.
    if (t->entries.empty()) {
        t_table.Set(nullptr);
        delete t;
    }
}

Control* Find(HWND hwnd) {
    const Table* t = hwnd ? t_table.Get() : nullptr;
    if (!t) return nullptr;
    for (const Entry& e : t->entries)
        if (e.hwnd == hwnd) return e.control;
    return nullptr;
}

}  // namespace vx::ControlTable
