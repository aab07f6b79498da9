/*
 * Checks which web addresses and document names are passed on to the desktop and in what form. A
 * ShellOpenScope takes the place of the desktop: OpenLog records each URL and accepts it, another
 * scope refuses everything. The last test installs no scope and changes the program search path
 * instead.
 */
#include "platform/qt/shell_open.h"

#include "tests/support/core/temp_folder.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Records what would be handed to the desktop.
struct OpenLog {
    std::vector<std::string> urls;
    // Answering true plays a willing desktop, so a false result under this log comes from the
    // checks made before the hand-over. The lambda writes to urls through this, which is why urls
    // is declared first.
    platform::ShellOpenScope scope{[this](const std::string& url) {
        urls.push_back(url);
        return true;
    }};
};

TEST(ShellOpen, WebAddressOpensOnlyForHttpAndHttps) {
    struct Case {
        const char* address;
        bool opened;
    };
    // The scheme is matched without regard to case, and it is not enough alone: an address with no
    // host or with a space in the host is refused too.
    const std::vector<Case> cases = {
        {"http://example.org/", true},   {"HTTPS://example.org/manual?page=2", true},
        {"file:///etc/passwd", false},   {"javascript:alert(1)", false},
        {"ftp://example.org/", false},   {"mailto:someone@example.org", false},
        {"example.org", false},          {"http://", false},
        {"http://exa mple.org/", false}, {"", false},
    };
    for (const Case& c : cases) {
        OpenLog log;
        EXPECT_EQ(platform::OpenWebAddress(c.address), c.opened) << c.address;
        EXPECT_EQ(log.urls.size(), c.opened ? 1u : 0u) << c.address;
    }
}

TEST(ShellOpen, DocumentOpensOnlyWhenItIsAnExistingFile) {
    support::TempFolder folder;
    folder.write("Campwright Yarrowick.pdf", std::string("%PDF-1.4"));
    // Also creates the manuals folder, which is tried below as a path that exists but is no file.
    folder.write("manuals/inner.pdf", std::string("%PDF-1.4"));
    OpenLog log;

    EXPECT_TRUE(platform::OpenDocument(folder.file("Campwright Yarrowick.pdf")));
    ASSERT_EQ(log.urls.size(), 1u);
    // The space arrives percent-encoded. folder.path() is joined without a separator, so it ends
    // in one.
    EXPECT_EQ(log.urls[0], "file://" + folder.path() + "Campwright%20Yarrowick.pdf");

    EXPECT_FALSE(platform::OpenDocument(folder.file("Yarrowick.pdf")));
    EXPECT_FALSE(platform::OpenDocument(folder.file("manuals")));
    EXPECT_FALSE(platform::OpenDocument("http://example.org/"));
    EXPECT_FALSE(platform::OpenDocument("x.pdf; rm -rf ~"));
    EXPECT_FALSE(platform::OpenDocument(""));
    EXPECT_EQ(log.urls.size(), 1u);
}

TEST(ShellOpen, RelativeDocumentIsTakenFromTheCurrentFolder) {
    support::TempFolder folder;
    folder.write("Yarrowick.pdf", std::string("%PDF-1.4"));
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    OpenLog log;
    // The current folder belongs to the whole process, so the result is kept and the folder put
    // back before any check can leave the test.
    const bool opened = platform::OpenDocument("Yarrowick.pdf");
    std::filesystem::current_path(previous);
    EXPECT_TRUE(opened);
    ASSERT_EQ(log.urls.size(), 1u);
    EXPECT_EQ(log.urls[0], "file://" + folder.path() + "Yarrowick.pdf");
}

TEST(ShellOpen, RefusalOfTheDesktopIsReported) {
    support::TempFolder folder;
    folder.write("Yarrowick.pdf", std::string("%PDF-1.4"));
    // Both the file and the address are acceptable, so only the refusal can make the results
    // false.
    platform::ShellOpenScope refuse([](const std::string&) { return false; });
    EXPECT_FALSE(platform::OpenDocument(folder.file("Yarrowick.pdf")));
    EXPECT_FALSE(platform::OpenWebAddress("https://example.org/"));
}

// A desktop whose list of programs names none for PDF files: a stand-in xdg-mime first on the
// search path answers every query with nothing.
TEST(ShellOpen, ADocumentNoProgramCanShowIsNotOpened) {
    support::TempFolder folder;
    folder.write("Yarrowick.pdf", std::string("%PDF-1.4\n"));
    folder.write("bin/xdg-mime", std::string("#!/bin/sh\nexit 0\n"));
    // The script must be executable to be found and run as a program.
    std::filesystem::permissions(folder.file("bin/xdg-mime"), std::filesystem::perms::owner_all);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QByteArray::fromStdString(folder.file("bin")) + ":" + path);
    const bool opened = platform::OpenDocument(folder.file("Yarrowick.pdf"));
    qputenv("PATH", path);
    EXPECT_FALSE(opened);
}

}  // namespace
