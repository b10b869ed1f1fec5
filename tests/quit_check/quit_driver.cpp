// The quit check's hands inside korvel_quillmar: a Qt input plugin (QT_QPA_GENERIC_PLUGINS=korvelquitdriver) that
// watches the screens four times a second and does what a person at the counter would: the first start's sign-in
// by phone (the code read from the stand-in's log) or the PIN of a later start, the register opened, one soda sold
// in cash, the back office console entered with its PIN and each of its screens opened, then the window closed. It
// knows the screens only by their object names and class names, so the program is the one a shop runs.
//
// Each step prints "[quit-check] paso <name>" once; the close prints "[quit-check] cerrando la ventana: completo"
// or, when KORVEL_QUIT_LIMIT_S (default 300) passed first, "...: sin terminar tras <last step>". With
// KORVEL_QUIT_SHOTS set to a folder, each step's first time leaves a picture of the window there.

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>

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

// The counter's back-office screens on its rail, in the rail's order.
constexpr const char* kRiel[] = {"orders", "agenda", "kds", "cash", "cuentas_por_cobrar", "staff", "settings"};
// The console's PIN is checked by the backend; a console that did not open by then is reported, and the window
// is closed all the same.
constexpr int kEsperaConsolaMs = 20000;
// A PIN screen still shown this long after its PIN was typed gets it again.
constexpr int kEsperaPinMs = 60000;

class Recorrido : public QObject {
public:
    Recorrido()
        : _telefono(entorno("KORVEL_QUIT_PHONE", u"55 0000 0001"_s)),
          _telefonoCompleto(u"+52"_s + QString(_telefono).remove(u' ')), _registro(entorno("KORVEL_QUIT_CODES", {})),
          _pin(entorno("KORVEL_QUIT_PIN", u"100001"_s)), _pinConsola(entorno("KORVEL_QUIT_ERP_PIN", u"220022"_s)),
          _limiteMs(entorno("KORVEL_QUIT_LIMIT_S", u"300"_s).toInt() * 1000),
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
        if (_reloj.elapsed() < _siguienteMs) {
            return;
        }
        if (_consolaDesdeMs > 0 && !_consolaAbierta && _reloj.elapsed() - _consolaDesdeMs > kEsperaConsolaMs) {
            std::fprintf(stderr, "[quit-check] la consola no abrió en %d s\n", kEsperaConsolaMs / 1000);
            cerrar(ventana, true);
            return;
        }

        // First start: the introduction, the phone, the terms, the code.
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
            if (_dialogoPin == dialogo) {
                return; // tapped already: it is checking the PIN
            }
            _dialogoPin = dialogo;
            paso("pin de la consola");
            const bool crear = dialogo->findChild<QPushButton*>(u"guardarPinErp"_s) != nullptr;
            actuar(
                [d = QPointer<QWidget>(dialogo), crear, pin = _pinConsola] {
                    // Tapped on its keypad, the PIN and (when it is made) its confirmation, then "Guardar PIN".
                    const QString teclas = crear ? pin + pin : pin;
                    for (qsizetype i = 0; d != nullptr && i < teclas.size(); ++i) {
                        if (auto* tecla = d->findChild<QAbstractButton*>(u"key"_s + teclas.at(i))) {
                            tecla->click();
                        }
                    }
                    if (auto* guardar = d != nullptr ? d->findChild<QPushButton*>(u"guardarPinErp"_s) : nullptr) {
                        guardar->click();
                    }
                },
                3000);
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

        // The sale: a soda found by typing, "Cobrar", the summary, $500 in cash and Enter.
        if (auto* cobro = porNombre(u"CobroDialog"_s)) {
            _enCobro = true;
            if (!cobro->hasFocus()) {
                cobro->activateWindow();
                cobro->setFocus();
                return;
            }
            paso("cobro");
            actuar(
                [cobro = QPointer<QWidget>(cobro)] {
                    if (cobro != nullptr) {
                        QTest::keyClicks(cobro, u"500"_s);
                        QTest::keyClick(cobro, Qt::Key_Return);
                    }
                },
                4000);
            return;
        }
        if (auto* b = botonConTexto(u"Confirmar y cobrar"_s)) {
            paso("resumen");
            tocar(b, 2000);
            return;
        }
        if (_enCobro && !_vendido) {
            _vendido = true;
            paso("venta cobrada");
        }

        // The back office: its console entered with the PIN, each of its screens opened from the drawer.
        if (auto* consola = porNombre(u"ConsolaErpScreen"_s)) {
            _consolaAbierta = true;
            paso("consola");
            const auto entradas = consola->findChildren<QPushButton*>(QRegularExpression(u"^erpDrawer_"_s));
            if (_entrada < entradas.size()) {
                QPushButton* entrada = entradas.at(_entrada++);
                std::fprintf(stderr, "[quit-check] pantalla %s\n", qPrintable(entrada->objectName()));
                actuar(
                    [entrada = QPointer<QPushButton>(entrada)] {
                        if (entrada != nullptr) {
                            entrada->click();
                        }
                    },
                    2500);
                return;
            }
            paso("pantallas de la consola");
            cerrar(ventana, true);
            return;
        }
        if (auto* mostrador = porNombre(u"TabletLayout"_s)) {
            if (_vendido) {
                // The counter's own back-office screens from its rail, one after another; then the console.
                if (_riel < std::size(kRiel)) {
                    const QString nombre = u"rail_"_s + QString::fromLatin1(kRiel[_riel++]);
                    if (auto* tile = qobject_cast<QAbstractButton*>(porNombre(nombre))) {
                        paso("pantallas del mostrador");
                        std::fprintf(stderr, "[quit-check] pantalla %s\n", qPrintable(nombre));
                        actuar(
                            [tile = QPointer<QAbstractButton>(tile)] {
                                if (tile != nullptr) {
                                    tile->click();
                                }
                            },
                            3000);
                    }
                    return;
                }
                if (_consolaDesdeMs == 0) {
                    if (auto* tile = qobject_cast<QAbstractButton*>(porNombre(u"rail_erp"_s))) {
                        paso("entrar a la consola");
                        _consolaDesdeMs = _reloj.elapsed();
                        actuar(
                            [tile = QPointer<QAbstractButton>(tile)] {
                                if (tile != nullptr) {
                                    tile->click();
                                }
                            },
                            3000);
                    }
                }
                return;
            }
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
            if (rejilla != nullptr && rejilla->model() != nullptr) {
                // The first card on show: the search hides the rows of the other products.
                QRect celda;
                for (int fila = 0; fila < rejilla->model()->rowCount() && !celda.isValid(); ++fila) {
                    const QRect r = rejilla->visualRect(rejilla->model()->index(fila, 0));
                    if (!rejilla->isRowHidden(fila) && r.isValid() &&
                        rejilla->viewport()->rect().contains(r.center())) {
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
    qsizetype _entrada = 0;
    std::size_t _riel = 0;
    qint64 _consolaDesdeMs = 0;
    QPointer<QWidget> _dialogoPin;
    QPointer<QWidget> _pantallaPin;
    qint64 _pinDesdeMs = 0;
    bool _enCobro = false;
    bool _vendido = false;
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
