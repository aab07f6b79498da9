#pragma once

#include <functional>
#include <string>

class QWidget;

namespace platform {

// Opens a document with the desktop's application for it: only an existing regular file, never
// handed to a shell or a command line. A relative path is taken from the current folder. False
// when the file is missing, the desktop has no program for its kind or refused it.
bool OpenDocument(const std::string& path);

// Opens a web address in the desktop's browser: only a well-formed http or https address with a
// host. False when refused.
bool OpenWebAddress(const std::string& address);

// OpenDocument, OpenWebAddress; when the desktop cannot open it, a "Warning" box over parent
// says so and names the file (its path in the box's tooltip) or the address.
void OpenManualOrWarn(QWidget* parent, const std::string& path);
void OpenWebAddressOrWarn(QWidget* parent, const std::string& address);

// While alive, what would be opened goes to the given opener instead (tests): it receives the
// final URL and returns whether it was opened.
class ShellOpenScope {
public:
    using Opener = std::function<bool(const std::string& url)>;
    explicit ShellOpenScope(Opener opener);
    ~ShellOpenScope();
    ShellOpenScope(const ShellOpenScope&) = delete;
    ShellOpenScope& operator=(const ShellOpenScope&) = delete;

private:
    Opener m_previous;
};

}  // namespace platform
