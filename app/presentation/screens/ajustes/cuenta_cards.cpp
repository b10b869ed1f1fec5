/*
 * Shows whether Google or a phone is linked to the account, as one widget class with two variants.
 * Each refresh asks FuenteCuenta for a new VistaCuenta and copies the half that matches the card's
 * type into its labels and mark. The constructor runs the first refresh, and the `changed()`
 * signal of the source triggers the later ones.
 */
#include "app/presentation/screens/ajustes/cuenta_cards.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/screens/ajustes/ajustes_kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace korvel::ui {

// Getters that are not set count as missing values, so a source with none of them shows both links
// as not attached.
VistaCuenta FuenteCuenta::vista() const {
    return VistaCuenta::de(identidad ? identidad() : std::nullopt, emailPerfil ? emailPerfil() : std::nullopt,
                           telefonoPerfil ? telefonoPerfil() : std::nullopt);
}

TarjetaVinculo::TarjetaVinculo(Tipo tipo, FuenteCuenta fuente, QWidget* parent)
    : QWidget(parent), _tipo(tipo), _fuente(std::move(fuente)) {
    setObjectName(tipo == Tipo::google ? QStringLiteral("GoogleLinkCard") : QStringLiteral("PhoneLinkCard"));
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(12, 10, 12, 10);
    fila->setSpacing(14);
    auto* insignia = new QLabel;
    insignia->setFixedSize(36, 36);
    insignia->setAlignment(Qt::AlignCenter);
    if (tipo == Tipo::google) {
        insignia->setText(QStringLiteral("G"));
        insignia->setFont(core::AppFonts::font(17, core::FontWeight::bold));
        insignia->setStyleSheet(theme::hoja("background: @superficie; color: @primario; border: 1px solid @borde;"
                                            " border-radius: 18px;"));
    } else {
        insignia->setPixmap(core::MaterialIcon("phone_iphone").pixmap(22, core::brand::primary));
        insignia->setStyleSheet(theme::hoja("background: @primarioFondo; border-radius: 10px;"));
    }
    fila->addWidget(insignia, 0, Qt::AlignTop);
    auto* textos = textosFila(QString(), QString(), core::brand::text, &_subtitulo);
    // Relies on textosFila placing the title label first in its layout; refrescar and titulo use
    // this pointer without a check.
    _titulo = qobject_cast<QLabel*>(textos->itemAt(0)->widget());
    fila->addLayout(textos, 1);
    _marca = new QLabel;
    _marca->setObjectName(QStringLiteral("marcaVinculo"));
    fila->addWidget(_marca);
    // Without a notifier the card keeps the state read at construction.
    if (_fuente.cambios != nullptr) {
        connect(_fuente.cambios, SIGNAL(changed()), this, SLOT(refrescar()));
        // The notifier is not owned by the card, so the pointer is cleared when it is destroyed
        // first.
        connect(_fuente.cambios, &QObject::destroyed, this, [this] { _fuente.cambios = nullptr; });
    }
    refrescar();
}

QString TarjetaVinculo::titulo() const {
    return _titulo->text();
}

QString TarjetaVinculo::subtitulo() const {
    return _subtitulo->text();
}

void TarjetaVinculo::refrescar() {
    const VistaCuenta v = _fuente.vista();
    _vinculado = _tipo == Tipo::google ? v.googleVinculado : v.telefonoVinculado;
    _titulo->setText(_tipo == Tipo::google ? v.googleTitulo : v.telefonoTitulo);
    _subtitulo->setText(_tipo == Tipo::google ? v.googleSubtitulo : v.telefonoSubtitulo);
    // The label was created with an empty text, so it is made visible explicitly once it has
    // content.
    _subtitulo->setVisible(true);
    _marca->setPixmap(_vinculado ? core::MaterialIcon("check_circle").pixmap(22, core::brand::success)
                                 : core::MaterialIcon("smartphone").pixmap(22, core::brand::textHint));
}

} // namespace korvel::ui
