/*
 * These tests fix which addresses the app may hand to the desktop and check that the clipboard
 * returns the text just set. The link cases go through canOpen, and one refused link also goes
 * through open.
 */
#include "app/platform/qt_clipboard.h"
#include "app/platform/qt_link_opener.h"

#include <gtest/gtest.h>

namespace korvel::platform {
using namespace Qt::StringLiterals;
namespace {

TEST(LinkOpener, OpensOnlyWebMailAndPhoneAddresses) {
    // The scheme is compared without regard to case, and an address with nothing after it is
    // refused. A phone link may hold only digits with one optional plus in front, so separators,
    // dial codes, parameters and slashes are all refused.
    const struct {
        QString link;
        bool allowed;
    } cases[] = {
        {u"https://wa.me/525512345678?text=Hola"_s, true},
        {u"http://example.com/a"_s, true},
        {u"HTTPS://WWW.GOOGLE.COM/maps/search/?api=1&query=19,-99"_s, true},
        {u"mailto:ventas@example.com"_s, true},
        {u"file:///etc/passwd"_s, false},
        {u"javascript:alert(1)"_s, false},
        {u"whatsapp://send?phone=52"_s, false},
        {u"/usr/bin/xterm"_s, false},
        {u"https://"_s, false},
        {u"mailto:"_s, false},
        {u"tel:5512345678"_s, true},
        {u"tel:+525512345678"_s, true},
        {u"TEL:5512345678"_s, true},
        {u"tel:"_s, false},
        {u"tel:55-1234-5678"_s, false},
        {u"tel:*21*5512345678%23"_s, false},
        {u"tel:5512345678;ext=2"_s, false},
        {u"tel:5512345678?call=1"_s, false},
        {u"tel:55+12"_s, false},
        {u"tel://5512345678"_s, false},
        {u""_s, false},
    };
    QtLinkOpener opener;
    for (const auto& c : cases) {
        EXPECT_EQ(opener.canOpen(QUrl(c.link)), c.allowed) << c.link.toStdString();
    }
    // telUrl follows the same rule when building a link: a number with a space, or an empty one,
    // gives an invalid QUrl.
    EXPECT_EQ(LinkOpener::telUrl(u"+525512345678"_s), QUrl(u"tel:+525512345678"_s));
    EXPECT_FALSE(LinkOpener::telUrl(u"55 1234"_s).isValid());
    EXPECT_FALSE(LinkOpener::telUrl(u""_s).isValid());
    // A refused link is never handed to the desktop.
    EXPECT_FALSE(opener.open(QUrl(u"file:///tmp"_s)));
}

TEST(QtClipboard, HoldsTheLastText) {
    QtClipboard clipboard;
    clipboard.setText(u"Pedido #12 ✅"_s);
    EXPECT_EQ(clipboard.text(), u"Pedido #12 ✅"_s);
}

} // namespace
} // namespace korvel::platform
