/*
 * Shows the customer the folio of an order that has just been created and, where possible, prints
 * a waiting ticket. The constructor lays out the fixed parts and decides whether there is a print
 * button; refrescar then fills in whatever depends on state. That state is the table name, whether
 * the button exists, and the _imprimiendo and _impreso flags. onImprimir changes the flags around
 * an asynchronous print and calls refrescar after each change, so the note, the button and the
 * closing text stay in agreement.
 */
#include "app/presentation/screens/autoservicio/widgets/autoservicio_folio_dialog.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/printers_provider.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

AutoservicioFolioDialog::AutoservicioFolioDialog(std::shared_ptr<PrintersProvider> printers,
                                                 std::optional<domain::PrinterConfig> impresora,
                                                 std::optional<QString> mesa, domain::Venta venta, QWidget* parent)
    : QDialog(parent), _printers(std::move(printers)), _impresora(std::move(impresora)), _mesa(std::move(mesa)),
      _venta(std::move(venta)) {
    setObjectName(QStringLiteral("AutoservicioFolioDialog"));
    setWindowTitle(QStringLiteral("Pedido creado"));
    setModal(true);
    setMaximumWidth(560);
    resize(500, 520);
    setStyleSheet(theme::hoja("#AutoservicioFolioDialog { background: @superficie; }"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(24, 24, 24, 20);
    col->setSpacing(12);
    auto* insignia = new QLabel(this);
    insignia->setFixedSize(72, 72);
    insignia->setAlignment(Qt::AlignCenter);
    insignia->setStyleSheet(theme::hoja("background: @exito; border-radius: 36px;"));
    insignia->setPixmap(core::MaterialIcon("check").pixmap(40, theme::color(Rol::textoInverso)));
    col->addWidget(insignia, 0, Qt::AlignHCenter);
    auto* titulo = new QLabel(QStringLiteral("¡Pedido creado!"), this);
    titulo->setObjectName(QStringLiteral("tituloFolio"));
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setStyleSheet(theme::hoja("font-size: 22px; font-weight: 800; color: @textoPrincipal;"));
    col->addWidget(titulo);
    // A table order is confirmed by the cashier, so its text names the table. Any other order
    // sends the customer to pay with the folio shown below.
    _instruccion = new QLabel(esMesa() ? QStringLiteral("Enviamos tu pedido de ") + *_mesa +
                                             QStringLiteral(" a caja para confirmarlo.")
                                       : QStringLiteral("Pasa a caja con tu folio para pagar y enviar tu pedido a "
                                                        "cocina:"),
                              this);
    _instruccion->setObjectName(QStringLiteral("instruccionFolio"));
    _instruccion->setWordWrap(true);
    _instruccion->setAlignment(Qt::AlignCenter);
    _instruccion->setStyleSheet(theme::hoja("font-size: 15px; color: @textoSecundario;"));
    col->addWidget(_instruccion);
    auto* caja = new QWidget(this);
    caja->setObjectName(QStringLiteral("cajaFolio"));
    caja->setAttribute(Qt::WA_StyledBackground, true);
    // The id selector confines the fill and border to the box. Bare declarations would also apply
    // to the labels inside it.
    caja->setStyleSheet(theme::hoja("#cajaFolio { background: @primarioFondo; border: 1px solid @primarioBorde; "
                                    "border-radius: 16px; }"));
    auto* colCaja = new QVBoxLayout(caja);
    _folio = new QLabel(_venta.folio, caja);
    _folio->setObjectName(QStringLiteral("folio"));
    _folio->setAlignment(Qt::AlignCenter);
    _folio->setStyleSheet(theme::hoja("font-size: 40px; font-weight: 900; color: @primario;"));
    colCaja->addWidget(_folio);
    if (esMesa()) {
        auto* mesaEtiqueta = new QLabel(*_mesa, caja);
        mesaEtiqueta->setObjectName(QStringLiteral("mesaFolio"));
        mesaEtiqueta->setAlignment(Qt::AlignCenter);
        mesaEtiqueta->setStyleSheet(theme::hoja("font-weight: bold; color: @textoSecundario;"));
        colCaja->addWidget(mesaEtiqueta);
    }
    col->addWidget(caja);

    _cajaNota = new QWidget(this);
    _cajaNota->setObjectName(QStringLiteral("cajaNotaFolio"));
    _cajaNota->setAttribute(Qt::WA_StyledBackground, true);
    auto* colNota = new QVBoxLayout(_cajaNota);
    auto* filaNota = new QHBoxLayout;
    _iconoNota = new QLabel(_cajaNota);
    filaNota->addWidget(_iconoNota, 0, Qt::AlignTop);
    _nota = new QLabel(_cajaNota);
    _nota->setObjectName(QStringLiteral("notaFolio"));
    _nota->setWordWrap(true);
    filaNota->addWidget(_nota, 1);
    colNota->addLayout(filaNota);
    // The button exists only for an order without a table and with a printer given. refrescar
    // takes its presence as the sign that printing is on offer, so the two conditions are tested
    // just here.
    if (!esMesa() && _impresora) {
        _imprimir = new QPushButton(_cajaNota);
        _imprimir->setObjectName(QStringLiteral("imprimirTicketEspera"));
        _imprimir->setMinimumHeight(48);
        _imprimir->setMaximumWidth(400);
        theme::aplicarEstilo(_imprimir, theme::Estilo::botonSecundario);
        connect(_imprimir, &QPushButton::clicked, this, &AutoservicioFolioDialog::onImprimir);
        colNota->addWidget(_imprimir, 0, Qt::AlignHCenter);
    }
    col->addWidget(_cajaNota);

    _cerrar = new QPushButton(this);
    _cerrar->setObjectName(QStringLiteral("cerrarFolio"));
    _cerrar->setMinimumHeight(52);
    _cerrar->setMaximumWidth(400);
    theme::aplicarEstilo(_cerrar, theme::Estilo::botonPrimario);
    // accept() ends the dialog, which also deletes it when it was opened through show().
    connect(_cerrar, &QPushButton::clicked, this, &QDialog::accept);
    col->addWidget(_cerrar, 0, Qt::AlignHCenter);
    // Has to come last: it writes to the note, its icon, the print button and the closing button,
    // which must all exist by now.
    refrescar();
}

// A name made only of spaces counts as no table. Callers may dereference _mesa once this returns
// true.
bool AutoservicioFolioDialog::esMesa() const {
    return _mesa && !_mesa->trimmed().isEmpty();
}

// Redraws everything that depends on state and can be called at any time after construction. The
// note has three looks: no print button, ticket already printed, and printing offered but not yet
// done. The button and closing texts are then chosen separately.
void AutoservicioFolioDialog::refrescar() {
    const bool conBoton = _imprimir != nullptr;
    // Covers both table orders and orders without a printer. The first are told to wait for the
    // cashier, the second to photograph the folio, as they get no paper copy.
    if (!conBoton) {
        _cajaNota->setStyleSheet(theme::hoja("#cajaNotaFolio { background: @avisoFondo; border: 1px solid "
                                             "@avisoBorde; border-radius: 14px; }"));
        _iconoNota->setPixmap(esMesa() ? core::MaterialIcon("schedule").pixmap(22, theme::color(Rol::avisoFuerte))
                                       : core::MaterialIcon("photo_camera").pixmap(22, theme::color(Rol::avisoFuerte)));
        _nota->setStyleSheet(theme::hoja("color: @avisoTexto;"));
        _nota->setText(esMesa() ? QStringLiteral("En un momento el cajero confirmará tu orden y comenzará a "
                                                 "prepararse en cocina.")
                                : QStringLiteral("📸 Toma foto a tu folio. Con él vas a pagar en caja para que tu "
                                                 "pedido pase a cocina."));
    } else if (_impreso) {
        _cajaNota->setStyleSheet(theme::hoja("#cajaNotaFolio { background: @exitoFondo; border: 1px solid "
                                             "@exitoBorde; border-radius: 14px; }"));
        _iconoNota->setPixmap(core::MaterialIcon("task_alt").pixmap(22, theme::color(Rol::exito)));
        _nota->setStyleSheet(theme::hoja("color: @exitoTexto;"));
        _nota->setText(QStringLiteral("Ticket de espera impreso. ¡Tómalo y pasa a pagar en caja!"));
    } else {
        _cajaNota->setStyleSheet(theme::hoja("#cajaNotaFolio { background: @cieloFondo; border: 1px solid "
                                             "@cieloBorde; border-radius: 14px; }"));
        _iconoNota->setPixmap(core::MaterialIcon("photo_camera").pixmap(22, theme::color(Rol::cielo)));
        _nota->setStyleSheet(theme::hoja("color: @textoSecundario;"));
        // The sentence runs on into the button beneath it: "Puedes tomar una foto con tu celular
        // o", then "Imprimir".
        _nota->setText(QStringLiteral("Puedes tomar una foto con tu celular o"));
    }
    if (conBoton) {
        _imprimir->setEnabled(!_imprimiendo);
        _imprimir->setIcon(_imprimiendo ? core::MaterialIcon("hourglass_top").icon(18, theme::color(Rol::primario))
                                        : core::MaterialIcon("print").icon(18, theme::color(Rol::primario)));
        // Printing in progress outranks a ticket already printed. During a second print the button
        // reads "Imprimiendo…" while the note above still says the ticket came out.
        _imprimir->setText(_imprimiendo ? QStringLiteral("Imprimiendo…")
                           : _impreso   ? QStringLiteral("Volver a imprimir")
                                        : QStringLiteral("Imprimir"));
    }
    // The table case is tested first. Without a table, the text mentions the ticket only after a
    // print has succeeded, so it never claims one the customer doesn't have.
    _cerrar->setText(esMesa()   ? QStringLiteral("Entendido")
                     : _impreso ? QStringLiteral("Listo, ya tomé mi ticket")
                                : QStringLiteral("Listo"));
}

// Starts one print at a time. A call with no printer, no provider or a print still running returns
// without touching the state.
void AutoservicioFolioDialog::onImprimir() {
    if (!_impresora || _imprimiendo || !_printers) {
        return;
    }
    // Set before the request goes out, so refrescar disables the button and a second tap can't
    // send another ticket.
    _imprimiendo = true;
    refrescar();
    // The customer may close the dialog while the ticket prints. The continuations run in the
    // provider's context, not the dialog's, so they can arrive after it is gone and must check
    // this pointer first.
    QPointer<AutoservicioFolioDialog> yo(this);
    _printers->printWaitingTicket(this, _venta, std::nullopt, true, _impresora)
        .then(_printers.get(),
              [yo](bool impreso) {
                  if (!yo) {
                      return;
                  }
                  // A false result leaves _impreso as it was. After one good ticket, a failed
                  // second print keeps the success note and "Volver a imprimir"; if the first
                  // print fails, the button goes back to "Imprimir".
                  if (impreso) {
                      yo->_impreso = true;
                  }
                  yo->_imprimiendo = false;
                  yo->refrescar();
              })
        .onFailed(_printers.get(), [yo] {
            // Reached when the print ends in an exception. Without this step _imprimiendo would
            // stay true and the button would remain disabled at "Imprimiendo…".
            if (yo) {
                yo->_imprimiendo = false;
                yo->refrescar();
            }
        });
}

// Opens the dialog over raiz and returns at once, without waiting for it to close. The returned
// pointer is valid only until then, because closing deletes the dialog; a caller that keeps it
// longer needs a guarded pointer.
AutoservicioFolioDialog* AutoservicioFolioDialog::show(QWidget* raiz, std::shared_ptr<PrintersProvider> printers,
                                                       std::optional<domain::PrinterConfig> impresora,
                                                       std::optional<QString> mesa, domain::Venta venta) {
    auto* d =
        new AutoservicioFolioDialog(std::move(printers), std::move(impresora), std::move(mesa), std::move(venta), raiz);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->open();
    return d;
}

} // namespace korvel::ui
