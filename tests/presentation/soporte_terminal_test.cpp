// The PIN screen's support sheet with real clicks: its texts, the e-mail it prepares (read back decoded),
// the copy, and a device without a mail application.

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/platform/clipboard.h"
#include "app/platform/link_opener.h"
#include "app/presentation/screens/auth/soporte_terminal.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/presentation/shell_screenshot.h"

#include "tests/support/event_wait.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>

namespace korvel::ui {
namespace {

using namespace Qt::StringLiterals;

// Records the links instead of opening them, so no mail application starts during a run. Turning
// hayCorreo off plays a device without one; while it is on, the scheme check still applies, so a
// link of a scheme not allowed is refused here too.
class Abridor : public platform::LinkOpener {
public:
    bool canOpen(const QUrl& url) const override { return hayCorreo && isAllowedScheme(url); }
    bool open(const QUrl& url) override {
        abiertos.push_back(url);
        return true;
    }
    bool hayCorreo = true;
    std::vector<QUrl> abiertos;
};

// Holds the text in memory, which keeps the desktop's own clipboard out of the test and lets a
// test clear it between steps.
class Portapapeles : public platform::Clipboard {
public:
    void setText(const QString& t) override { texto = t; }
    QString text() const override { return texto; }
    QString texto;
};

// Gives the sheet a window to open over and the two fakes as its services. The fixture shares
// ownership of them with the support settings, so a test can change or read a fake while the sheet
// is using it. Each test gets a new fixture, and with it empty records.
class SoporteTerminalTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        soporte.correoSoporte = u"soporte@korvel.local"_s;
        soporte.enlaces = abridor;
        soporte.portapapeles = portapapeles;
        ventana.resize(1280, 800);
        ventana.show();
    }

    // Only a visible sheet counts, because a closed one may remain among the window's children for
    // a while. Null means that no sheet is open.
    QWidget* hoja() const {
        for (auto* h : ventana.findChildren<BottomSheet*>()) {
            if (h->isVisible()) {
                return h->content();
            }
        }
        return nullptr;
    }
    // The newest message shown.
    QString avisoVisible() const {
        QString texto;
        for (auto* s : ventana.findChildren<SnackBar*>()) {
            if (s->isVisible()) {
                // Each visible bar overwrites the one before, so the last in child order wins; the
                // result is empty when none is visible.
                texto = s->text();
            }
        }
        return texto;
    }

    std::shared_ptr<Abridor> abridor = std::make_shared<Abridor>();
    std::shared_ptr<Portapapeles> portapapeles = std::make_shared<Portapapeles>();
    SoporteTerminal soporte;
    QWidget ventana;
};

TEST_F(SoporteTerminalTest, TheMailIsPreparedForTheBusinessAndTheSheetStaysOpen) {
    // The quotes and the ampersand are there on purpose: an ampersand left unescaped in the link
    // would end the subject early and start another parameter.
    mostrarModalSoporte(&ventana, soporte, u"Taquería \"La Esquina\" & Hijos"_s);
    QWidget* contenido = hoja();
    ASSERT_NE(contenido, nullptr);
    EXPECT_EQ(contenido->findChild<QLabel*>(u"tituloSoporte"_s)->text(), u"Soporte y Ayuda"_s);
    EXPECT_EQ(contenido->findChild<QLabel*>(u"correoSoporte"_s)->text(), u"soporte@korvel.local"_s);
    // The sheet must keep to its own maximum width and not stretch across the window of 1280.
    EXPECT_LE(contenido->parentWidget()->width(), 560);
    QTest::qWait(50);
    korvel::test::saveScreenshot(ventana, u"auth_soporte"_s);

    QTest::mouseClick(contenido->findChild<QPushButton*>(u"enviarCorreo"_s), Qt::LeftButton);
    ASSERT_EQ(abridor->abiertos.size(), 1u);
    const QUrl url = abridor->abiertos[0];
    EXPECT_EQ(url.scheme(), u"mailto"_s);
    EXPECT_EQ(url.path(), u"soporte@korvel.local"_s);
    // The name's quote and ampersand stay inside their values.
    const QUrlQuery query(url);
    // Exactly subject and body; a name that broke out of its value would raise the count.
    EXPECT_EQ(query.queryItems().size(), 2);
    EXPECT_EQ(query.queryItemValue(u"subject"_s, QUrl::FullyDecoded),
              u"Solicitud de cambio de PIN - Taquería \"La Esquina\" & Hijos"_s);
    // The line breaks must come back as CR LF pairs, the form that mailto bodies use.
    EXPECT_EQ(query.queryItemValue(u"body"_s, QUrl::FullyDecoded),
              u"Hola Soporte Korvel,\r\n\r\nSolicito ayuda para cambiar o restablecer el PIN de administrador para "
              u"el negocio \"Taquería \"La Esquina\" & Hijos\".\r\n\r\nGracias."_s);
    EXPECT_FALSE(url.toEncoded().contains(' ')) << url.toEncoded().toStdString();
    // Copying is only the fallback, so the clipboard must stay untouched when the mail could be
    // opened.
    EXPECT_TRUE(portapapeles->texto.isEmpty());
    EXPECT_EQ(hoja(), contenido) << "the sheet stays open";

    // "Cerrar" closes it.
    QTest::mouseClick(contenido->findChild<QPushButton*>(u"cerrarSoporte"_s), Qt::LeftButton);
    EXPECT_EQ(hoja(), nullptr);
}

TEST_F(SoporteTerminalTest, WithoutAMailApplicationTheAddressIsCopiedAndCopiarClosesTheSheet) {
    abridor->hayCorreo = false;
    mostrarModalSoporte(&ventana, soporte, u"Negocio"_s);
    QWidget* contenido = hoja();
    ASSERT_NE(contenido, nullptr);
    QTest::mouseClick(contenido->findChild<QPushButton*>(u"enviarCorreo"_s), Qt::LeftButton);
    // The link is not even tried when it cannot be opened; the address goes to the clipboard
    // instead and a message says so.
    EXPECT_TRUE(abridor->abiertos.empty());
    EXPECT_EQ(portapapeles->texto, u"soporte@korvel.local"_s);
    EXPECT_EQ(avisoVisible(), u"No se pudo abrir la app de correo. Se copió la dirección."_s);
    EXPECT_EQ(hoja(), contenido) << "the sheet stays open";
    korvel::test::saveScreenshot(ventana, u"auth_soporte_sin_correo"_s);

    // The fallback above has already copied this same address. Without clearing it, the next check
    // would pass even if the copy button did nothing.
    portapapeles->texto.clear();
    QTest::mouseClick(contenido->findChild<QPushButton*>(u"copiarCorreo"_s), Qt::LeftButton);
    EXPECT_EQ(portapapeles->texto, u"soporte@korvel.local"_s);
    EXPECT_EQ(hoja(), nullptr) << "Copiar always closes the sheet";
    // Waits because the earlier message may still be the one showing when the new one is
    // requested.
    EXPECT_TRUE(korvel::test::waitUntil(
        [&] { return avisoVisible() == u"Correo soporte@korvel.local copiado al portapapeles."_s; }));
}

} // namespace
} // namespace korvel::ui
