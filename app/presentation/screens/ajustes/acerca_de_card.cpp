/*
 * Shows the application's version and two rows that open web pages. The version is read in the
 * background: the constructor puts a placeholder in the row's subtitle, and the result replaces it
 * through textoVersion. A click joins the configured site and a fixed path, and whatever prevents
 * the opening ends in one error message.
 */
#include "app/presentation/screens/ajustes/acerca_de_card.h"

#include "app/platform/link_opener.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/screens/ajustes/ajustes_kit.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

QString AcercaDeCard::textoVersion(const std::optional<core::PackageInfo>& info, const QString& compilacion) {
    // A version made only of spaces counts as missing.
    if (!info || info->version.trimmed().isEmpty()) {
        return QStringLiteral("Versión no disponible");
    }
    const QString numero = compilacion.trimmed();
    return numero.isEmpty() ? QStringLiteral("v") + info->version
                            : QStringLiteral("v%1 (compilación %2)").arg(info->version, numero);
}

QUrl AcercaDeCard::direccion(const QString& sitioWeb, const QString& ruta) {
    QString base = sitioWeb.trimmed();
    // Removes every trailing slash, because the paths bring their own: "sitio//" with
    // "/korvel/terminos" gives "sitio/korvel/terminos".
    while (base.endsWith(QLatin1Char('/'))) {
        base.chop(1);
    }
    return QUrl(base + ruta);
}

AcercaDeCard::AcercaDeCard(Servicios servicios, QWidget* parent) : QWidget(parent), _s(std::move(servicios)) {
    setObjectName(QStringLiteral("AcercaDeCard"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    TarjetaAjustes tarjeta(QStringLiteral("tarjetaAcercaDe"));
    auto* version = filaNavegacionAjustes(QStringLiteral("versionAplicacion"), "info_outline",
                                          QStringLiteral("Versión de la aplicación"), QStringLiteral("Cargando..."));
    // The row is built as a navigation button but has no click handler, so it drops the hand
    // cursor and the keyboard focus.
    version->setCursor(Qt::ArrowCursor);
    version->setFocusPolicy(Qt::NoFocus);
    // Found by the object name that textosFila gives the subtitle. If that name changes, this
    // pointer is null, and both the callback below and versionMostrada use it unchecked.
    _version = version->findChild<QLabel*>(QStringLiteral("subtituloFila"));
    tarjeta.filas->addWidget(version);
    auto* terminos = filaNavegacionAjustes(QStringLiteral("terminosCondiciones"), "description",
                                           QStringLiteral("Términos y condiciones"),
                                           QStringLiteral("Consulta las condiciones de uso de Korvel"));
    auto* privacidad = filaNavegacionAjustes(QStringLiteral("politicaPrivacidad"), "privacy_tip",
                                             QStringLiteral("Política de privacidad"),
                                             QStringLiteral("Conoce cómo protegemos tus datos y los de tus clientes"));
    tarjeta.filas->addWidget(terminos);
    tarjeta.filas->addWidget(privacidad);
    col->addWidget(tarjeta.raiz);
    connect(terminos, &QPushButton::clicked, this, [this] { abrirEnlace(QStringLiteral("/korvel/terminos")); });
    connect(privacidad, &QPushButton::clicked, this, [this] { abrirEnlace(QStringLiteral("/korvel/privacidad")); });

    // Copied so that the background work doesn't read the widget.
    auto leer = _s.version;
    enSegundoPlano(
        this, [leer] { return leer ? leer() : std::optional<core::PackageInfo>(); },
        [this](Resultado<std::optional<core::PackageInfo>> r) {
            const std::optional<core::PackageInfo> info = r.ok() ? *r.valor : std::nullopt;
            // A build number of zero or less becomes an empty text, so version 1.4.2 with build 0
            // shows "v1.4.2". A failed read leaves no info and shows the unavailable text.
            const QString compilacion = info && info->buildNumber > 0 ? QString::number(info->buildNumber) : QString();
            _version->setText(textoVersion(info, compilacion));
        });
}

// Returns the placeholder until the background read has finished.
QString AcercaDeCard::versionMostrada() const {
    return _version->text();
}

void AcercaDeCard::abrirEnlace(const QString& ruta) {
    bool abierto = false;
    try {
        // The checks run left to right, so open is reached only with an opener and a site that
        // isn't blank. A false result and a standard exception are treated alike.
        abierto = _s.enlaces && !_s.sitioWeb.trimmed().isEmpty() && _s.enlaces->open(direccion(_s.sitioWeb, ruta));
    } catch (const std::exception&) {
        abierto = false;
    }
    if (!abierto) {
        SnackBar::show(this, QStringLiteral("No se pudo abrir el enlace en el navegador."), SnackBar::Kind::error,
                       4000);
    }
}

} // namespace korvel::ui
