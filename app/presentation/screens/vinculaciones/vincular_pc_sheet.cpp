/*
 * Builds the sheet that authorises a PC's sign-in code and sends that code to the
 * authorizeQrSession cloud function. A code reaches autorizar from the text field or from
 * escanear, so the length check, the busy guard and the request are shared by both routes. The
 * request is assembled from the widgets first, then handed to enSegundoPlano, whose second
 * callback writes the outcome back into the sheet. While a request is pending, _ocupado turns away
 * further scans and authorisations; a success closes the hosting BottomSheet after a short pause.
 */
#include "app/presentation/screens/vinculaciones/vincular_pc_sheet.h"

#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/platform/functions/functions_client.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/screens/vinculaciones/vinculacion_ui.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/capitalizar_palabras.h"
#include "app/presentation/widgets/haptics.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <stdexcept>

namespace korvel::ui {

using namespace std::chrono_literals;

namespace {

std::optional<QString> escanerDeCamara(QWidget* sobre) {
    return vinculacion::escanerQr(sobre);
}

} // namespace

VincularPcSheet* VincularPcSheet::show(QWidget* contexto, ServiciosVinculacion servicios, Escaner escaner) {
    auto* hoja = new VincularPcSheet(std::move(servicios), std::move(escaner));
    vinculacion::abrirHoja(contexto, hoja);
    return hoja;
}

// An empty `escaner` is replaced here by escanerDeCamara, so _escaner can be called at any time
// and escanear does not test it first.
VincularPcSheet::VincularPcSheet(ServiciosVinculacion servicios, Escaner escaner, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)), _escaner(escaner ? std::move(escaner) : Escaner(escanerDeCamara)) {
    setObjectName(QStringLiteral("VincularPcSheet"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 4, 20, 20);
    col->setSpacing(12);
    col->addWidget(vinculacion::cabecera("desktop_windows", QStringLiteral("Vincular Terminal PC"),
                                         QStringLiteral("Autoriza el inicio de sesión del POS de Windows"), this));
    auto* etiqueta = new QLabel(QStringLiteral("Nombre de la terminal (opcional)"), this);
    etiqueta->setStyleSheet(theme::hoja("font-size: 12px; font-weight: 600; color: @textoMedio;"));
    col->addWidget(etiqueta);
    _nombre = new QLineEdit(this);
    _nombre->setObjectName(QStringLiteral("nombreTerminalPc"));
    _nombre->setPlaceholderText(QStringLiteral("Ej. Caja Principal PC"));
    theme::aplicarEstilo(_nombre, theme::Estilo::campo);
    capitalizarPalabras(_nombre);
    col->addWidget(_nombre);
    _escanear = vinculacion::botonAncho(QStringLiteral("Escanear Código QR"), "qr_code_scanner",
                                        QStringLiteral("escanearPc"), false, this);
    connect(_escanear, &QPushButton::clicked, this, &VincularPcSheet::escanear);
    col->addWidget(_escanear);
    col->addWidget(vinculacion::divisor(QStringLiteral("o ingresa el código"), this));
    _codigo = vinculacion::campoCodigo(QStringLiteral("codigoPc"), this);
    col->addWidget(_codigo);
    _autorizar = vinculacion::botonAncho(QStringLiteral("Autorizar inicio"), "verified_user",
                                         QStringLiteral("autorizarPc"), true, this);
    connect(_autorizar, &QPushButton::clicked, this, [this] { autorizar(_codigo->text()); });
    // Enter goes through the button's click() instead of calling autorizar directly: a disabled
    // button ignores click(), so Enter does nothing while a request is pending.
    connect(_codigo, &QLineEdit::returnPressed, _autorizar, &QPushButton::click);
    col->addWidget(_autorizar);
    _error = vinculacion::cajaError(QStringLiteral("errorPc"), this);
    col->addWidget(_error);
    _exito = vinculacion::cajaExito(QStringLiteral("exitoPc"), this);
    col->addWidget(_exito);
    col->addStretch(1);
    BottomSheet::followHeightOf(this);
}

// The flag and both buttons change together. The flag is still needed because autorizar and
// escanear are public and can be called without a button.
void VincularPcSheet::setOcupado(bool ocupado) {
    _ocupado = ocupado;
    _autorizar->setEnabled(!ocupado);
    _escanear->setEnabled(!ocupado);
}

void VincularPcSheet::escanear() {
    if (_ocupado) {
        return;
    }
    // A reading of any other length is not a linking code: the camera stays on it.
    for (;;) {
        const auto leido = _escaner(this);
        if (!leido) {
            // No camera, or the reading was left: the code is typed instead.
            _codigo->setFocus();
            return;
        }
        if (leido->size() == 6) {
            // The reading is put in the field before it is sent, so after a failure the code is
            // still there to be retried with the button.
            _codigo->setText(*leido);
            autorizar(*leido);
            return;
        }
    }
}

void VincularPcSheet::autorizar(const QString& texto) {
    if (_ocupado) {
        return;
    }
    // Length is measured after the white space is gone: "AB1 2CD" has seven characters as typed
    // but counts as six and is accepted.
    const QString codigo = vinculacion::sinEspacios(texto);
    if (codigo.size() != 6) {
        vinculacion::mostrar(_error, vinculacion::kErrorLongitud);
        return;
    }
    setOcupado(true);
    vinculacion::mostrar(_error, {});
    vinculacion::mostrar(_exito, {});
    // Both fields and the business id are read here, before the work is handed over, so the work
    // captures only plain values and the client, never a widget. An unset idNegocio function
    // counts as no business.
    const auto solicitud = vinculacion::solicitudAutorizacion(codigo, _s.idNegocio ? _s.idNegocio() : std::nullopt,
                                                              _nombre->text(), QStringLiteral("pos"));
    auto funciones = _s.funciones;
    QPointer<VincularPcSheet> yo(this);
    enSegundoPlano(
        this,
        [funciones, solicitud] {
            if (!funciones) {
                throw std::runtime_error("Las funciones en la nube no están configuradas en este equipo.");
            }
            funciones->call("authorizeQrSession", solicitud, 20s);
        },
        [yo](const Resultado<std::monostate>& r) {
            yo->setOcupado(false);
            if (!r.ok()) {
                // r is const and remove() edits in place, so the prefix is stripped from a copy.
                QString texto = r.error;
                vinculacion::mostrar(yo->_error, texto.remove(QStringLiteral("FirebaseFunctionsException: ")));
                return;
            }
            Haptics::medium();
            vinculacion::mostrar(yo->_exito, QStringLiteral("¡Terminal autorizada con éxito!"));
            // The sheet is the timer's context object: if it is destroyed within the 1000 ms, the
            // callback is dropped. BottomSheet::of may also find no host, and then nothing is
            // closed.
            QTimer::singleShot(1000, yo.data(), [yo] {
                if (auto* hoja = BottomSheet::of(yo)) {
                    hoja->finish();
                }
            });
        });
}

} // namespace korvel::ui
