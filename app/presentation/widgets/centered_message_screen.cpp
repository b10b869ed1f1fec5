/*
 * Lays out an icon, a title, a text and an optional technical detail in a column held at
 * mid-height by a stretch above and below. Three factory functions build on it: they choose the
 * icon and the Spanish wording, then name the screen. Each returns a new widget that belongs to
 * the given parent, or to the caller when that is null.
 */
#include "app/presentation/widgets/centered_message_screen.h"

#include "app/core/theme/material_icon.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_roles.h"

#include <QDir>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace korvel::ui {

CenteredMessageScreen::CenteredMessageScreen(Icon icon, const QString& title, const QString& text, QWidget* parent,
                                             const QString& detail)
    : QWidget(parent), _title(new QLabel(title)), _text(new QLabel(text)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addStretch();

    auto* iconLabel = new QLabel;
    iconLabel->setObjectName(QStringLiteral("icono"));
    const core::MaterialIcon glyph =
        icon == Icon::error ? core::MaterialIcon("error_outline") : core::MaterialIcon("construction");
    // The pixel ratio is read once, here, so the icon is not rendered again if the screen later
    // moves to a display of another density.
    iconLabel->setPixmap(
        glyph.pixmap(48, icon == Icon::error ? core::brand::danger : core::brand::textSecondary, devicePixelRatioF()));
    iconLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(iconLabel);

    _title->setObjectName(QStringLiteral("titulo"));
    _title->setAlignment(Qt::AlignCenter);
    _title->setWordWrap(true);
    // Fonts and palettes are changed on a copy and take effect only when set back on the widget.
    QFont titleFont = _title->font();
    titleFont.setPixelSize(18);
    titleFont.setBold(true);
    _title->setFont(titleFont);
    layout->addWidget(_title);

    _text->setObjectName(QStringLiteral("texto"));
    _text->setAlignment(Qt::AlignCenter);
    _text->setWordWrap(true);
    // Lets the user select and copy the message, which in the store error includes the file's
    // path.
    _text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(_text);
    // The label exists only when there is something to show; detail() reads a null _detail as no
    // detail.
    if (!detail.isEmpty()) {
        _detail = new QLabel(detail);
        _detail->setObjectName(QStringLiteral("detalle"));
        _detail->setAlignment(Qt::AlignCenter);
        _detail->setWordWrap(true);
        // A technical reason may contain characters such as < or &, which QLabel's automatic
        // format could take for markup.
        _detail->setTextFormat(Qt::PlainText);
        _detail->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        _detail->setCursor(Qt::IBeamCursor);
        QFont detailFont = _detail->font();
        detailFont.setPixelSize(12);
        _detail->setFont(detailFont);
        QPalette muted = _detail->palette();
        muted.setColor(QPalette::WindowText, theme::color(theme::Rol::textoSecundario));
        _detail->setPalette(muted);
        layout->addSpacing(12);
        layout->addWidget(_detail);
    }
    layout->addStretch();

    // Without this a plain child widget does not paint the Window colour set below.
    setAutoFillBackground(true);
    QPalette background = palette();
    // Error screens use the textoInverso colour as their ground, info screens the page background.
    background.setColor(QPalette::Window,
                        icon == Icon::error ? theme::color(theme::Rol::textoInverso) : core::brand::pageBackground);
    setPalette(background);
}

QString CenteredMessageScreen::title() const {
    return _title->text();
}

QString CenteredMessageScreen::text() const {
    return _text->text();
}

QString CenteredMessageScreen::detail() const {
    return _detail != nullptr ? _detail->text() : QString();
}

namespace {

// An empty reason stays empty instead of becoming a bare prefix, so the constructor adds no detail
// label. A reason of "disk full" gives "Detalle técnico: disk full".
QString technical(const QString& reason) {
    return reason.isEmpty() ? QString() : QStringLiteral("Detalle técnico: ") + reason;
}

} // namespace

// The body text is fixed; the reason appears only in the detail below it.
CenteredMessageScreen* makeConfigErrorScreen(const QString& reason, QWidget* parent) {
    auto* screen = new CenteredMessageScreen(
        CenteredMessageScreen::Icon::error, QStringLiteral("Error de configuración inicial"),
        QStringLiteral("No se encontraron las credenciales de conexión en el paquete de la aplicación (.env). "
                       "Vuelve a instalar la aplicación o comunícate con soporte."),
        parent, technical(reason));
    screen->setObjectName(QStringLiteral("ConfigErrorScreen"));
    return screen;
}

CenteredMessageScreen* makeStoreErrorScreen(const QString& filePath, StoreProblem problem,
                                            const QString& technicalReason, QWidget* parent) {
    // On Windows a path such as C:/datos/ventas.db is shown with backslashes, as the user knows it
    // from the system.
    const QString file = QDir::toNativeSeparators(filePath);
    QString text;
    // Each problem gets its own advice, because what the user may do with the file differs. There
    // is no default branch, so a new StoreProblem value needs a case here, or the screen shows
    // just the closing sentence.
    switch (problem) {
    case StoreProblem::writeProtected:
        text = QStringLiteral("El archivo de la base de datos local %1 está protegido contra escritura, así que las "
                              "ventas no se podrían guardar. Quita la protección de escritura del archivo y de su "
                              "carpeta y vuelve a abrir la aplicación, o comunícate con soporte.")
                   .arg(file);
        break;
    case StoreProblem::damaged:
        text = QStringLiteral("El archivo de la base de datos local %1 está dañado. No se borró ni se modificó porque "
                              "puede contener ventas sin sincronizar. Cierra la aplicación y comunícate con soporte "
                              "antes de volver a vender.")
                   .arg(file);
        break;
    case StoreProblem::cannotOpen:
        text = QStringLiteral("No se pudo abrir el archivo de la base de datos local %1. No se borró ni se modificó: "
                              "puede contener ventas sin sincronizar. Revisa el disco y los permisos de la carpeta y "
                              "vuelve a abrir la aplicación, o comunícate con soporte.")
                   .arg(file);
        break;
    }
    // Shared by all the cases, set apart by a blank line.
    text += QStringLiteral("\n\nNo se puede vender sin ella.");
    auto* screen = new CenteredMessageScreen(CenteredMessageScreen::Icon::error,
                                             QStringLiteral("No se pudo abrir la base de datos local"), text, parent,
                                             technical(technicalReason));
    screen->setObjectName(QStringLiteral("StoreErrorScreen"));
    return screen;
}

CenteredMessageScreen* makePlaceholderScreen(const QString& objectName, const QString& nombre, QWidget* parent) {
    // Icon::info selects the construction glyph in the constructor, and no detail is passed.
    auto* screen = new CenteredMessageScreen(CenteredMessageScreen::Icon::info, nombre,
                                             QStringLiteral("Pantalla en construcción."), parent);
    screen->setObjectName(objectName);
    return screen;
}

} // namespace korvel::ui
