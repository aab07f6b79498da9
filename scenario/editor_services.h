#pragma once

#include <string>
#include <vector>

namespace cwr {

// What the editor's data layer needs of the editor window; the window implements it, tests fake it.
class EditorServices {
public:
    virtual ~EditorServices() = default;

    // The progress bar PBar: shown at a position 0..100, or hidden.
    virtual void showProgressBar(int position) = 0;
    virtual void hideProgressBar() = 0;
    // Moves the progress bar on by step from where it stands.
    virtual void advanceProgressBar(int step) = 0;
    // The editor's TYrkMsgBox prepared by SetupMsgBox (kind 1 "Ok"; 2 "Yes", "No"; other "Yes",
    // "No", "Cancel") and shown modally; 1 for Yes or Ok, 7 for No, 2 for Cancel.
    virtual int showMessageBox(const std::string& caption, const std::string& message,
                               int kind) = 0;
    // The platform's information dialog with the message and one OK button.
    virtual void showInformation(const std::string& message) = 0;
    // Plays a WAV file: mode 1 asynchronous, 2 synchronous, 3 asynchronous unless a sound is
    // playing. The platform's result of the request.
    virtual bool playSound(const std::string& path, int mode) = 0;
    // The busy (hourglass) cursor while a file is read or written.
    virtual void setBusyCursor(bool busy) = 0;
    // The default marker symbols on the editor's marker tables.
    virtual void markerSymbolDefaults() = 0;
    // The unit list was renumbered: newIndexOfOld[i] is the index of what was unit i, -1 for a
    // unit removed. Windows holding a unit by its index follow it.
    virtual void unitsRenumbered(const std::vector<int>& newIndexOfOld) { (void)newIndexOfOld; }
};

// The installed services; an error when none is installed.
EditorServices& Services();

// Tells the installed services, if any, that the unit list was renumbered.
void TellUnitsRenumbered(const std::vector<int>& newIndexOfOld);

// Installs services while alive (the editor window for the run, a fake in a test).
class EditorServicesScope {
public:
    explicit EditorServicesScope(EditorServices& services);
    ~EditorServicesScope();
    EditorServicesScope(const EditorServicesScope&) = delete;
    EditorServicesScope& operator=(const EditorServicesScope&) = delete;

private:
    EditorServices* m_previous;
};

// View values the editor window keeps current: the map view's size in pixels, the whole hex
// columns and rows that fit into it at the zoom level, and the off-screen map bitmap's size.
extern int mapViewWidth;
extern int mapViewHeight;
extern int visibleColumns;
extern int visibleRows;
extern int mapBitmapWidth;
extern int mapBitmapHeight;

}  // namespace cwr
