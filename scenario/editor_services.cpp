/*
 * Keeps one pointer to the installed services, which it does not own; each EditorServicesScope
 * saves the pointer it replaces and restores it, so scopes must end in reverse order of their
 * start.
 */
#include "scenario/editor_services.h"

#include <stdexcept>

namespace cwr {

namespace {

EditorServices* installedServices = nullptr;

}  // namespace

EditorServices& Services() {
    if (installedServices == nullptr) {
        throw std::logic_error("no editor services installed");
    }
    return *installedServices;
}

void TellUnitsRenumbered(const std::vector<int>& newIndexOfOld) {
    // With nothing installed the notice is dropped, where Services() would throw.
    if (installedServices != nullptr) {
        installedServices->unitsRenumbered(newIndexOfOld);
    }
}

EditorServicesScope::EditorServicesScope(EditorServices& services) : m_previous(installedServices) {
    installedServices = &services;
}

EditorServicesScope::~EditorServicesScope() {
    installedServices = m_previous;
}

int mapViewWidth = 0;
int mapViewHeight = 0;
int visibleColumns = 0;
int visibleRows = 0;
int mapBitmapWidth = 0;
int mapBitmapHeight = 0;

}  // namespace cwr
