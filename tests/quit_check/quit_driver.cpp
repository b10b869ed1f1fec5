// The quit check's hands inside korvel_quillmar: a Qt input plugin (QT_QPA_GENERIC_PLUGINS=korvelquitdriver) that
// watches the screens four times a second and does what a person at the counter would over a day: the first
// start's sign-in by phone (the code read from the stand-in's log) or the PIN of a later start, the register
// opened, three sodas sold (cash, card, cash), the counter's back-office screens opened from the rail (the staff's
// attendance and payroll, where one payroll is paid, the reports, the settings...), the back office console entered
// with its PIN (set the first time) and each of its screens opened from its drawer, the console left for the point
// of sale, then the window closed. It knows the screens only by their object and class names and works them with
// mouse and key events, so the program is the one a shop runs.
//
// Each step prints "[quit-check] paso <name>" once; the close prints "[quit-check] cerrando la ventana: completo"
// or, when KORVEL_QUIT_LIMIT_S (default 600) passed first, "...: sin terminar tras <last step>". With
// KORVEL_QUIT_SHOTS set to a folder, each step's first time leaves a picture of the window there.

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QGenericPlugin>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>

namespace {

using namespace Qt::StringLiterals;

QString entorno(const char* nombre, const QString& porDefecto) {
    const QString valor = qEnvironmentVariable(nombre);
    return valor.isEmpty() ? porDefecto : valor;
}

// The first visible widget, top-level windows (dialogs) included, that `cumple` accepts.
QWidget* buscar(const std::function<bool(QWidget*)>& cumple) {
    for (QWidget* ventana : QApplication::topLevelWidgets()) {
        if (!ventana->isVisible()) {
            continue;
        }
        if (cumple(ventana)) {
            return ventana;
        }
        for (QWidget* w : ventana->findChildren<QWidget*>()) {
            if (w->isVisible() && cumple(w)) {
                return w;
            }
        }
    }
    return nullptr;
}

QWidget* porNombre(const QString& nombre) {
    return buscar([&](QWidget* w) { return w->objectName() == nombre; });
}

QPushButton* boton(const QString& nombre) {
    auto* b = qobject_cast<QPushButton*>(
        buscar([&](QWidget* w) { return w->objectName() == nombre && qobject_cast<QPushButton*>(w) != nullptr; }));
    return b != nullptr && b->isEnabled() ? b : nullptr;
}

QPushButton* botonConTexto(const QString& texto) {
    return qobject_cast<QPushButton*>(buscar([&](QWidget* w) {
        auto* b = qobject_cast<QPushButton*>(w);
        return b != nullptr && b->isEnabled() && b->text().contains(texto);
    }));
}

QMainWindow* ventanaPrincipal() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* v = qobject_cast<QMainWindow*>(w); v != nullptr && v->isVisible()) {
            return v;
        }
    }
    return nullptr;
}

// The day's sales: a soda each, paid in this order.
enum class Pago {
    efectivo,
    tarjeta
};
constexpr Pago kVentas[] = {Pago::efectivo, Pago::tarjeta, Pago::efectivo};
// The counter's back-office screens on its rail, in the rail's order; on "staff" its attendance and payroll tabs
// are opened and one payroll is paid.
constexpr const char* kRiel[] = {"orders", "agenda",  "kds",       "cash",    "cuentas_por_cobrar",
                                 "staff",  "reports", "schedules", "settings"};
// The console's PIN is checked by the backend; a console that did not open by then ends the walk unfinished.
constexpr int kEsperaConsolaMs = 60000;
// A payroll that was not paid by then ends the walk unfinished.
constexpr int kEsperaNominaMs = 90000;
// A dialog ignores taps for a moment after it shows (the tap that opened it must not land on it).
constexpr int kGuardiaDialogoMs = 1200;
// A PIN screen still shown this long after its PIN was typed gets it again.
constexpr int kEsperaPinMs = 60000;

class Recorrido : public QObject {
public:
    Recorrido()
        : _telefono(entorno("KORVEL_QUIT_PHONE", u"55 0000 0001"_s)),
          _telefonoCompleto(u"+52"_s + QString(_telefono).remove(u' ')), _registro(entorno("KORVEL_QUIT_CODES", {})),
          _pin(entorno("KORVEL_QUIT_PIN", u"100001"_s)), _pinConsola(entorno("KORVEL_QUIT_ERP_PIN", u"135790"_s)),
          _limiteMs(entorno("KORVEL_QUIT_LIMIT_S", u"600"_s).toInt() * 1000),
          _capturas(entorno("KORVEL_QUIT_SHOTS", {})) {
        _reloj.start();
        auto* latido = new QTimer(this);
        latido->setInterval(250);
        connect(latido, &QTimer::timeout, this, &Recorrido::mirar);
        latido->start();
    }

private:
    void paso(const char* nombre) {
        _ultimo = QString::fromLatin1(nombre);
        if (!_vistos.contains(_ultimo)) {
            _vistos.insert(_ultimo);
            std::fprintf(stderr, "[quit-check] paso %s (%.1f s)\n", nombre, _reloj.elapsed() / 1000.0);
            if (!_capturas.isEmpty()) {
                if (QMainWindow* ventana = ventanaPrincipal()) {
                    ventana->grab().save(u"%1/%2_%3.png"_s.arg(_capturas)
                                             .arg(static_cast<int>(_vistos.size()), 2, 10, QChar(u'0'))
                                             .arg(QString::fromLatin1(nombre).replace(u' ', u'_')));
                }
            }
        }
    }

    // The action runs on the next turn of the event loop, so a dialog it opens with its own loop never holds up
    // the watching; nothing else is done for `pausaMs`, the time the screen takes to answer.
    void actuar(std::function<void()> accion, int pausaMs = 800) {
        _siguienteMs = _reloj.elapsed() + pausaMs;
        QTimer::singleShot(0, this, std::move(accion));
    }

    void tocar(QWidget* w, int pausaMs = 800) {
        actuar(
            [w = QPointer<QWidget>(w)] {
                if (w != nullptr) {
                    QTest::mouseClick(w, Qt::LeftButton);
                }
            },
            pausaMs);
    }

    void teclear(QWidget* w, const QString& texto, int pausaMs) {
        actuar(
            [w = QPointer<QWidget>(w), texto] {
                if (w != nullptr) {
                    QTest::keyClicks(w, texto);
                }
            },
            pausaMs);
    }

    // The last code the stand-in "sent" to the phone: its log is the text message.
    QString codigoEnviado() const {
        QFile log(_registro);
        if (!log.open(QIODevice::ReadOnly)) {
            return {};
        }
        const QRegularExpression linea(
            u"sign-in code for %1: (\\d{6})"_s.arg(QRegularExpression::escape(_telefonoCompleto)));
        QString codigo;
        for (auto it = linea.globalMatch(QString::fromUtf8(log.readAll())); it.hasNext();) {
            codigo = it.next().captured(1);
        }
        return codigo;
    }

    void cerrar(QMainWindow* ventana, bool completo) {
        _cerrando = true;
        std::fprintf(stderr, "[quit-check] cerrando la ventana: %s (%.1f s)\n",
                     completo ? "completo" : qPrintable(u"sin terminar tras "_s + _ultimo), _reloj.elapsed() / 1000.0);
        QTimer::singleShot(0, ventana, [v = QPointer<QMainWindow>(ventana)] {
            if (v != nullptr) {
                v->close();
            }
        });
    }

    void mirar() {
        if (_cerrando) {
            return;
        }
        QMainWindow* ventana = ventanaPrincipal();
        if (ventana == nullptr) {
            return;
        }
        if (!_punteroFuera) {
            QCursor::setPos(4000, 4000); // the pointer off the rail, which opens under it
            _punteroFuera = true;
        }
        if (_reloj.elapsed() > _limiteMs) {
            cerrar(ventana, false);
            return;
        }
        avisos();
        if (_pinConsolaTecleado && !_pinConsolaContado && !_consolaAbierta &&
            _reloj.elapsed() - _pinConsolaDesdeMs > 8000) {
            // What the console's PIN left on the screen when the console is not there, told once.
            _pinConsolaContado = true;
            QWidget* dialogo = porNombre(u"DialogoPinErp"_s);
            auto* error = dialogo != nullptr ? dialogo->findChild<QLabel*>(u"errorPinErp"_s) : nullptr;
            std::fprintf(stderr, "[quit-check] pin de la consola tras 8 s: %s, error \"%s\"\n",
                         dialogo == nullptr ? "sin dialogo" : "el dialogo sigue",
                         error != nullptr && error->isVisible() ? qPrintable(error->text()) : "");
            paso("pin de la consola tecleado");
        }
        if (_reloj.elapsed() < _siguienteMs) {
            return;
        }
        if (_consolaDesdeMs > 0 && !_consolaAbierta && _reloj.elapsed() - _consolaDesdeMs > kEsperaConsolaMs) {
            std::fprintf(stderr, "[quit-check] la consola no abrió en %d s\n", kEsperaConsolaMs / 1000);
            cerrar(ventana, false);
            return;
        }
        if (_nominaDesdeMs > 0 && !_nominaPagada && _reloj.elapsed() - _nominaDesdeMs > kEsperaNominaMs) {
            std::fprintf(stderr, "[quit-check] la nómina no se pagó en %d s\n", kEsperaNominaMs / 1000);
            cerrar(ventana, false);
            return;
        }

        // First start: the introduction, the phone, the terms, the code. Only until the counter first shows:
        // later screens have fields and buttons of those names too (a "siguiente", a phone), which are not a
        // sign-in.
        if (porNombre(u"TabletLayout"_s) != nullptr) {
            _dentro = true;
        }
        if (!_dentro) {
            if (auto* b = boton(u"aceptarTerminos"_s)) {
                paso("terminos");
                tocar(b, 2000);
                return;
            }
            if (auto* otp = porNombre(u"OtpScreen"_s)) {
                auto* primera = otp->findChild<QLineEdit*>(u"digito0"_s);
                const QString codigo = codigoEnviado();
                if (primera != nullptr && primera->text().isEmpty() && codigo.size() == 6) {
                    paso("codigo");
                    actuar(
                        [otp = QPointer<QWidget>(otp), codigo] {
                            for (int i = 0; otp != nullptr && i < 6; ++i) {
                                if (auto* caja = otp->findChild<QLineEdit*>(u"digito%1"_s.arg(i))) {
                                    QTest::keyClicks(caja, codigo.mid(i, 1));
                                }
                            }
                        },
                        3000);
                }
                return;
            }
            if (auto* campo = qobject_cast<QLineEdit*>(porNombre(u"campoTelefono"_s))) {
                paso("telefono");
                actuar(
                    [campo = QPointer<QLineEdit>(campo), telefono = _telefono] {
                        if (campo == nullptr) {
                            return;
                        }
                        campo->clear();
                        QTest::keyClicks(campo, telefono);
                        if (auto* enviar = boton(u"enviarCodigo"_s)) {
                            QTest::mouseClick(enviar, Qt::LeftButton);
                        }
                    },
                    3000);
                return;
            }
            if (auto* b = boton(u"siguiente"_s)) {
                paso("bienvenida");
                tocar(b);
                return;
            }
        }

        // Every start: the PIN, the register.
        if (auto* pin = porNombre(u"PinLoginScreen"_s)) {
            // Typed once per screen, and again only when the screen is still there long after: a PIN typed over
            // one being checked is a wrong PIN, and wrong PINs lock the sign-in.
            if (_pantallaPin != pin || _reloj.elapsed() - _pinDesdeMs > kEsperaPinMs) {
                _pantallaPin = pin;
                _pinDesdeMs = _reloj.elapsed();
                paso("pin");
                teclear(pin, _pin, 3000);
            }
            return;
        }
        if (auto* dialogo = porNombre(u"DialogoPinErp"_s)) {
            pinConsola(dialogo);
            return;
        }
        if (auto* apertura = porNombre(u"AperturaCajaScreen"_s)) {
            auto* monto = apertura->findChild<QPushButton*>(u"preset1"_s);
            auto* abrir = apertura->findChild<QPushButton*>(u"abrirCaja"_s);
            if (monto != nullptr && abrir != nullptr && monto->isVisible() && abrir->isEnabled()) {
                paso("apertura");
                actuar(
                    [monto = QPointer<QPushButton>(monto), abrir = QPointer<QPushButton>(abrir)] {
                        if (monto != nullptr) {
                            QTest::mouseClick(monto, Qt::LeftButton);
                        }
                        QCoreApplication::processEvents();
                        if (abrir != nullptr) {
                            QTest::mouseClick(abrir, Qt::LeftButton);
                        }
                    },
                    3000);
            }
            return;
        }
        if (auto* b = boton(u"siguienteTour"_s)) {
            paso("recorrido de bienvenida");
            tocar(b);
            return;
        }

        // Payroll: its modal, the question for a period paid already.
        if (auto* si = boton(u"pagarCruzada"_s)) {
            QWidget* pregunta = porNombre(u"confirmarNominaCruzada"_s);
            if (recienAbierto(pregunta != nullptr ? pregunta : si)) {
                return;
            }
            paso("nomina ya pagada: pagar de todos modos");
            tocar(si, 2000);
            return;
        }
        if (auto* modal = porNombre(u"ModalLiquidarNomina"_s)) {
            if (recienAbierto(modal)) {
                return;
            }
            if (auto* confirmar = boton(u"confirmarLiquidar"_s); confirmar != nullptr && !_nominaConfirmada) {
                paso("confirmar nomina");
                _nominaConfirmada = true;
                tocar(confirmar, 3000);
            }
            return;
        }
        if (_nominaConfirmada && !_nominaPagada) {
            _nominaPagada = true; // the modal closes once the payroll is stored
            paso("nomina pagada");
        }

        // The sales: a soda found by typing, "Cobrar", the summary, then cash ($500 and Enter) or card (its
        // method and Enter).
        if (auto* cobro = porNombre(u"CobroDialog"_s)) {
            cobrar(cobro);
            return;
        }
        if (auto* b = botonConTexto(u"Confirmar y cobrar"_s)) {
            paso("resumen");
            tocar(b, 2000);
            return;
        }
        if (_enCobro) {
            // The charge's dialog went: the sale is made.
            _enCobro = false;
            _cobro = nullptr;
            std::fprintf(stderr, "[quit-check] venta %zu cobrada\n", _ventas + 1);
            ++_ventas;
            paso("venta cobrada");
        }

        // The back office console: each of its screens from its drawer, then back to the point of sale.
        if (auto* consola = porNombre(u"ConsolaErpScreen"_s)) {
            _consolaAbierta = true;
            paso("consola");
            recorrerConsola(consola);
            return;
        }
        auto* mostrador = porNombre(u"TabletLayout"_s);
        if (mostrador == nullptr) {
            return;
        }
        if (_consolaCerrada) {
            paso("de vuelta en el punto de venta");
            cerrar(ventana, true);
            return;
        }
        if (_ventas >= std::size(kVentas)) {
            recorrerRiel();
            return;
        }
        vender(mostrador);
    }

    // The notices the program shows (a refusal, an error), each told once as it appears.
    void avisos() {
        QStringList textos;
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            for (QWidget* aviso : ventana->findChildren<QWidget*>(u"SnackBar"_s)) {
                if (aviso->isVisible()) {
                    for (QLabel* l : aviso->findChildren<QLabel*>()) {
                        if (!l->text().isEmpty()) {
                            textos << l->text();
                        }
                    }
                }
            }
        }
        const QString texto = textos.join(u" | "_s);
        if (texto != _ultimoAviso) {
            _ultimoAviso = texto;
            if (!texto.isEmpty()) {
                std::fprintf(stderr, "[quit-check] aviso: %s\n", qPrintable(texto));
            }
        }
    }

    // True the first time `dialogo` is seen, and nothing is done until its guard passed.
    bool recienAbierto(QWidget* dialogo) {
        if (_dialogoVisto == dialogo) {
            return false;
        }
        _dialogoVisto = dialogo;
        _siguienteMs = _reloj.elapsed() + kGuardiaDialogoMs;
        return true;
    }

    void pinConsola(QWidget* dialogo) {
        if (_dialogoPin != dialogo) {
            _dialogoPin = dialogo;
            _pinConsolaTecleado = false;
            paso("pin de la consola");
        }
        if (recienAbierto(dialogo)) {
            return;
        }
        if (_pinConsolaTecleado) {
            return; // typed already: it is checking the PIN
        }
        _pinConsolaTecleado = true;
        _pinConsolaDesdeMs = _reloj.elapsed();
        // A new PIN is typed twice and saved with Enter ("Guardar PIN"); a PIN on record goes with its sixth
        // digit.
        const bool crear = dialogo->findChild<QPushButton*>(u"guardarPinErp"_s) != nullptr;
        std::fprintf(stderr, "[quit-check] %s\n",
                     crear ? "pin de la consola: nuevo" : "pin de la consola: el guardado");
        actuar(
            [d = QPointer<QWidget>(dialogo), crear, pin = _pinConsola] {
                if (d == nullptr) {
                    return;
                }
                QTest::keyClicks(d, crear ? pin + pin : pin);
                if (crear && d != nullptr) {
                    QTest::keyClick(d, Qt::Key_Return);
                }
            },
            3000);
    }

    void cobrar(QWidget* cobro) {
        _enCobro = true;
        const Pago pago = kVentas[std::min(_ventas, std::size(kVentas) - 1)];
        if (_cobro != cobro) {
            _cobro = cobro;
            _metodoElegido = pago == Pago::efectivo;
        }
        if (recienAbierto(cobro)) {
            return;
        }
        if (!_metodoElegido) {
            if (auto* tarjeta = boton(u"metodo_tarjeta"_s)) {
                paso("pago con tarjeta");
                _metodoElegido = true;
                tocar(tarjeta, 1500);
            }
            return;
        }
        if (!cobro->hasFocus()) {
            cobro->activateWindow();
            cobro->setFocus();
            return;
        }
        paso(pago == Pago::efectivo ? "cobro en efectivo" : "cobro con tarjeta");
        actuar(
            [cobro = QPointer<QWidget>(cobro), pago] {
                if (cobro != nullptr && pago == Pago::efectivo) {
                    QTest::keyClicks(cobro, u"500"_s);
                }
                if (cobro != nullptr) {
                    QTest::keyClick(cobro, Qt::Key_Return);
                }
            },
            4000);
    }

    void vender(QWidget* mostrador) {
        if (auto* cobrar = qobject_cast<QPushButton*>(buscar([&](QWidget* w) {
                auto* b = qobject_cast<QPushButton*>(w);
                // "Cobrar $0" is offered on an empty ticket too: only a ticket with the soda is charged.
                static const QRegularExpression conImporte(u"^Cobrar \\$(?!0(\\s|$))"_s);
                return b != nullptr && b->objectName() == u"PrimaryCtaButton"_s && b->isEnabled() &&
                       conImporte.match(b->text()).hasMatch() && mostrador->isAncestorOf(b);
            }))) {
            paso("cobrar");
            tocar(cobrar, 2000);
            return;
        }
        auto* buscador = mostrador->findChild<QLineEdit*>(u"buscarProducto"_s);
        if (buscador != nullptr && buscador->isVisible() && buscador->text() != u"refresco"_s) {
            paso("busqueda");
            actuar(
                [buscador = QPointer<QLineEdit>(buscador)] {
                    if (buscador != nullptr) {
                        QTest::mouseClick(buscador, Qt::LeftButton);
                        buscador->clear();
                        QTest::keyClicks(buscador, u"refresco"_s);
                    }
                },
                2000);
            return;
        }
        auto* rejilla = qobject_cast<QListView*>(buscar(
            [&](QWidget* w) { return w->inherits("korvel::ui::ProductGridView") && mostrador->isAncestorOf(w); }));
        if (rejilla == nullptr || rejilla->model() == nullptr) {
            return;
        }
        // The first card on show: the search hides the rows of the other products.
        QRect celda;
        for (int fila = 0; fila < rejilla->model()->rowCount() && !celda.isValid(); ++fila) {
            const QRect r = rejilla->visualRect(rejilla->model()->index(fila, 0));
            if (!rejilla->isRowHidden(fila) && r.isValid() && rejilla->viewport()->rect().contains(r.center())) {
                celda = r;
            }
        }
        if (celda.isValid()) {
            paso("producto");
            actuar(
                [rejilla = QPointer<QListView>(rejilla), centro = celda.center()] {
                    // Chosen with the keyboard: Enter on the card.
                    if (rejilla != nullptr) {
                        rejilla->setCurrentIndex(rejilla->indexAt(centro));
                        QTest::keyClick(rejilla, Qt::Key_Return);
                    }
                },
                2000);
        }
    }

    // The staff screen's tab titled `titulo`, clicked on its tab bar; false while the screen is not there.
    bool pestanaEmpleados(const QString& titulo) {
        auto* tabs = qobject_cast<QTabWidget*>(porNombre(u"tabsEmpleados"_s));
        if (tabs == nullptr) {
            return false;
        }
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i) == titulo) {
                std::fprintf(stderr, "[quit-check] pantalla staff/%s\n", qPrintable(titulo));
                actuar(
                    [barra = QPointer<QTabBar>(tabs->tabBar()), i] {
                        if (barra != nullptr) {
                            QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
                        }
                    },
                    3000);
                return true;
            }
        }
        return false;
    }

    // The rail's screens one after another; on "staff" its attendance, then its payroll, where the first
    // employee with a salary is paid. Then "Consola ERP".
    void recorrerRiel() {
        if (_enEmpleados) {
            if (!_asistenciasVistas) {
                _asistenciasVistas = pestanaEmpleados(u"Asistencias"_s);
                return;
            }
            if (!_nominasVistas) {
                _nominasVistas = pestanaEmpleados(u"Nóminas"_s);
                return;
            }
            if (_nominaDesdeMs == 0) {
                if (auto* pagar = boton(u"botonPagarNomina"_s)) {
                    paso("pagar nomina");
                    _nominaDesdeMs = _reloj.elapsed();
                    tocar(pagar, 3000);
                }
                return;
            }
            if (!_nominaPagada) {
                return;
            }
            _enEmpleados = false;
        }
        if (_riel < std::size(kRiel)) {
            const QString id = QString::fromLatin1(kRiel[_riel++]);
            if (auto* tile = qobject_cast<QAbstractButton*>(porNombre(u"rail_"_s + id))) {
                paso("pantallas del mostrador");
                std::fprintf(stderr, "[quit-check] pantalla rail_%s\n", qPrintable(id));
                _enEmpleados = id == u"staff"_s;
                tocar(tile, 3000);
            } else {
                std::fprintf(stderr, "[quit-check] sin rail_%s en el riel\n", qPrintable(id));
            }
            return;
        }
        if (_consolaDesdeMs == 0) {
            if (auto* tile = qobject_cast<QAbstractButton*>(porNombre(u"rail_erp"_s))) {
                paso("entrar a la consola");
                _consolaDesdeMs = _reloj.elapsed();
                tocar(tile, 3000);
            }
        }
    }

    // Each entry of the console's drawer, the drawer opened by its menu button; at the end "Volver al Punto de
    // Venta".
    void recorrerConsola(QWidget* consola) {
        auto* drawer = consola->findChild<QWidget*>(u"ErpDrawer"_s);
        const bool abierto = drawer != nullptr && drawer->isVisible();
        if (!abierto) {
            auto* menu = qobject_cast<QAbstractButton*>(
                buscar([&](QWidget* w) { return w->objectName() == u"menuErp"_s && consola->isAncestorOf(w); }));
            if (menu != nullptr) {
                tocar(menu, 1500);
            }
            return;
        }
        const auto entradas = drawer->findChildren<QPushButton*>(QRegularExpression(u"^erpDrawer_"_s));
        if (_entrada < entradas.size()) {
            QPushButton* entrada = entradas.at(_entrada++);
            std::fprintf(stderr, "[quit-check] pantalla %s\n", qPrintable(entrada->objectName()));
            tocar(entrada, 2500);
            return;
        }
        if (auto* volver = drawer->findChild<QPushButton*>(u"erpDrawerVolverPos"_s)) {
            paso("pantallas de la consola");
            _consolaCerrada = true;
            tocar(volver, 3000);
        }
    }

    const QString _telefono;
    const QString _telefonoCompleto;
    const QString _registro;
    const QString _pin;
    const QString _pinConsola;
    const qint64 _limiteMs;
    const QString _capturas; // a folder for a picture of the window at each step's first time, when set
    QElapsedTimer _reloj;
    qint64 _siguienteMs = 0;
    QSet<QString> _vistos;
    QString _ultimo = u"inicio"_s;
    QString _ultimoAviso;
    qsizetype _entrada = 0;
    std::size_t _riel = 0;
    std::size_t _ventas = 0;
    qint64 _consolaDesdeMs = 0;
    qint64 _nominaDesdeMs = 0;
    QPointer<QWidget> _dialogoPin;
    QPointer<QWidget> _pantallaPin;
    QPointer<QWidget> _cobro;
    QPointer<QWidget> _dialogoVisto;
    qint64 _pinDesdeMs = 0;
    bool _pinConsolaTecleado = false;
    bool _pinConsolaContado = false;
    qint64 _pinConsolaDesdeMs = 0;
    bool _enCobro = false;
    bool _metodoElegido = false;
    bool _enEmpleados = false;
    bool _asistenciasVistas = false;
    bool _nominasVistas = false;
    bool _nominaConfirmada = false;
    bool _nominaPagada = false;
    bool _consolaCerrada = false;
    bool _dentro = false; // the counter has shown: the sign-in is over
    bool _cerrando = false;
    bool _punteroFuera = false;
    bool _consolaAbierta = false;
};

// Qt creates the object when the application starts and deletes it with the application.
class QuitDriverPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "quit_driver.json")
public:
    QObject* create(const QString& key, const QString& /*parametros*/) override {
        return key.compare(u"korvelquitdriver"_s, Qt::CaseInsensitive) == 0 ? new Recorrido : nullptr;
    }
};

} // namespace

#include "quit_driver.moc"
