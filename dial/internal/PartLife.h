// TPartLife: tells a part of the dial whether it still exists after a call
// that may have deleted its dial, and the part with it. Not installed.
//
// A part cannot hold a TLivePointer to itself: it is no QObject, and a test
// drives it without any widget. It owns a token instead, and a watch taken
// before the call reads as gone once the part's destructor has run.
#pragma once

#include <memory>

namespace rotaview {

class TPartLife {
public:
    class TWatch {
    public:
        explicit TWatch(const std::shared_ptr<const char>& AToken)
            : FToken(AToken)
        {
        }
        explicit operator bool() const { return !FToken.expired(); }

    private:
        std::weak_ptr<const char> FToken;
    };

    // The token is made at the first watch: a part nobody watched has no
    // watcher to tell, and most dials are never turned.
    TWatch Watch() const
    {
        if (!FToken)
            FToken = std::make_shared<const char>('\0');
        return TWatch(FToken);
    }

private:
    mutable std::shared_ptr<const char> FToken;
};

} // namespace rotaview
