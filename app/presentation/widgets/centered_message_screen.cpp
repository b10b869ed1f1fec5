#include "app/presentation/widgets/centered_message_screen.h"

#include "app/core/theme/app_theme.h"

#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace korvel::ui {

CenteredMessageScreen::CenteredMessageScreen(Icon icon, const QString& title, const QString& text, QWidget* parent)
    : QWidget(parent), _title(new QLabel(title)), _text(new QLabel(text)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addStretch();

    auto* iconLabel = new QLabel;
    iconLabel->setObjectName(QStringLiteral("icono"));
    const auto standard = icon == Icon::error ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxInformation;
    iconLabel->setPixmap(style()->standardIcon(standard).pixmap(48, 48));
    iconLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(iconLabel);

    _title->setObjectName(QStringLiteral("titulo"));
    _title->setAlignment(Qt::AlignCenter);
    _title->setWordWrap(true);
    QFont titleFont = _title->font();
    titleFont.setPixelSize(18);
    titleFont.setBold(true);
    _title->setFont(titleFont);
    layout->addWidget(_title);

    _text->setObjectName(QStringLiteral("texto"));
    _text->setAlignment(Qt::AlignCenter);
    _text->setWordWrap(true);
    _text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(_text);
    layout->addStretch();

    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, icon == Icon::error ? QColor(Qt::white) : core::brand::pageBackground);
    setPalette(background);
}

QString CenteredMessageScreen::title() const {
    return _title->text();
}

QString CenteredMessageScreen::text() const {
    return _text->text();
}

CenteredMessageScreen* makeConfigErrorScreen(QWidget* parent) {
    auto* screen = new CenteredMessageScreen(
        CenteredMessageScreen::Icon::error, QStringLiteral("Error de configuración inicial"),
        QStringLiteral("No se encontraron las credenciales de conexión en el paquete de la aplicación (.env)."),
        parent);
    screen->setObjectName(QStringLiteral("ConfigErrorScreen"));
    return screen;
}

CenteredMessageScreen* makeStoreErrorScreen(const QString& filePath, const QString& error, QWidget* parent) {
    auto* screen = new CenteredMessageScreen(
        CenteredMessageScreen::Icon::error, QStringLiteral("No se pudo abrir la base de datos local"),
        QStringLiteral("El archivo %1 no se pudo abrir: %2\n\nNo se puede vender sin ella. El archivo no se borró "
                       "ni se modificó: puede contener ventas sin sincronizar. Cierra la aplicación, revisa el "
                       "disco y los permisos de la carpeta, o comunícate con soporte.")
            .arg(filePath, error),
        parent);
    screen->setObjectName(QStringLiteral("StoreErrorScreen"));
    return screen;
}

CenteredMessageScreen* makePlaceholderScreen(const QString& objectName, const QString& nombre, QWidget* parent) {
    auto* screen = new CenteredMessageScreen(CenteredMessageScreen::Icon::info, nombre,
                                             QStringLiteral("Pantalla en construcción."), parent);
    screen->setObjectName(objectName);
    return screen;
}

} // namespace korvel::ui
