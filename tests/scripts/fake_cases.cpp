// A GoogleTest program whose cases do what YRK_FAKE_CASES lists, in that order: "pass", "skip",
// "fail" or "crash" (abort, so that the process ends by a signal), one word each, separated by
// commas. Case i is named Fake.Case<i>. The case runner's test runs it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace {

class FakeCase : public ::testing::Test {
public:
    explicit FakeCase(std::string kind) : m_kind(std::move(kind)) {}

    void TestBody() override {
        if (m_kind == "skip") {
            GTEST_SKIP() << "skipped as told";
        } else if (m_kind == "fail") {
            ADD_FAILURE() << "failed as told";
        } else if (m_kind == "crash") {
            std::abort();
        } else if (m_kind != "pass") {
            ADD_FAILURE() << "unknown kind " << m_kind;
        }
    }

private:
    std::string m_kind;
};

}  // namespace

int main(int argc, char** argv) {
    const char* listed = std::getenv("YRK_FAKE_CASES");
    std::istringstream kinds(listed == nullptr ? "" : listed);
    std::string kind;
    for (int i = 0; std::getline(kinds, kind, ','); ++i) {
        const std::string name = "Case" + std::to_string(i);
        ::testing::RegisterTest("Fake", name.c_str(), nullptr, kind.c_str(), __FILE__, __LINE__,
                                [kind]() -> ::testing::Test* { return new FakeCase(kind); });
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
