// Test support: running a test in the classic or the themed drawing path.
#pragma once

#include <QApplication>
#include <QStyle>

#include <gtest/gtest.h>

#include <string>

// Runs a test in one application style and puts the previous one back:
// "Windows" takes the classic path, any other style the themed one.
class TStyleScope {
public:
    explicit TStyleScope(const char* AStyle)
        : FSaved(QApplication::style()->name())
    {
        QApplication::setStyle(AStyle);
    }
    ~TStyleScope() { QApplication::setStyle(FSaved); }
    TStyleScope(const TStyleScope&) = delete;
    TStyleScope& operator=(const TStyleScope&) = delete;

private:
    QString FSaved;
};

// A test run once in each path; instantiate with StylePaths() and StyleName.
class TStyleTest : public testing::TestWithParam<const char*> {
protected:
    bool Themed() const { return std::string(GetParam()) != "Windows"; }

    TStyleScope Style{GetParam()};
};

inline auto StylePaths()
{
    return testing::Values("Fusion", "Windows");
}

inline std::string StyleName(const testing::TestParamInfo<const char*>& AInfo)
{
    return std::string(AInfo.param) == "Windows" ? "Classic" : "Themed";
}
