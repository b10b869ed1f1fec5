/*
 * Holds the active business and carries its settings between the screens and the repository.
 * Loading shows a copy at hand at once and revalidates it behind, or fetches when there is none.
 * Most edits go through one optimistic path that changes the held business, writes in the
 * background and restores the touched fields on failure; the profile edit instead waits for its
 * uploads and write. `_status`, `_errorMessage` and `_conflicto` describe the latest outcome until
 * `clearStatus`. Background completions that alter an already loaded business first check its id,
 * since another may have been loaded meanwhile.
 */
#include "app/presentation/providers/negocio_provider.h"

#include "app/presentation/providers/en_segundo_plano.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QPointer>
#include <QPromise>

namespace korvel::ui {

namespace {

const QString kSinNegocioFidelidad = QStringLiteral("No hay un negocio activo seleccionado.");
const QString kPorcentajeFueraDeRango = QStringLiteral("El porcentaje debe estar entre 0 y 100.");

} // namespace

using domain::Negocio;

namespace {

// Reads the whole file into memory and throws when it cannot be opened. It is called from the
// background part of `actualizarPerfil`, where the exception becomes that save's failed result.
QByteArray leerArchivo(const QString& ruta) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) {
        throw core::KorvelException(QStringLiteral("No se pudo leer la imagen: ") + archivo.errorString());
    }
    return archivo.readAll();
}

} // namespace

// `subirImagen` may be empty; that matters only when a profile save brings a picture.
NegocioProvider::NegocioProvider(std::shared_ptr<domain::NegocioRepository> repository, SubirImagen subirImagen,
                                 QObject* parent)
    : QObject(parent), _repository(std::move(repository)), _subirImagen(std::move(subirImagen)) {}

// The business comes from the first source that has it: the caller's copy, the repository's cache,
// then a fetch. With either of the first two the returned future is already finished and the fresh
// values arrive later through `changed`; only the fetch makes the caller wait.
QFuture<void> NegocioProvider::cargarNegocio(const QString& idNegocio, const std::optional<Negocio>& initialNegocio) {
    _errorMessage.reset();
    // Subscribing before the data is there is harmless, as the handler ignores signals until a
    // business with this id is held.
    suscribirSenal(idNegocio);
    std::optional<Negocio> inicial = initialNegocio;
    if (!inicial) {
        inicial = _repository->getCachedNegocio(idNegocio);
    }
    if (inicial) {
        _negocio = inicial;
        _status = Status::loaded;
        emit changed();
        revalidarEnSegundoPlano(idNegocio);
        cargarEstadisticasDemanda(idNegocio);
        return futuroTerminado();
    }
    _status = Status::loading;
    emit changed();
    auto repositorio = _repository;
    return enSegundoPlano(
        this, [repositorio, idNegocio] { return repositorio->getNegocio(idNegocio); },
        [this, idNegocio](Resultado<std::optional<Negocio>> resultado) {
            if (!resultado.ok()) {
                _errorMessage = resultado.error;
                _status = Status::error;
                emit changed();
                return;
            }
            // Two optionals are nested here: the outer one is the successful read, the inner one
            // says whether the business exists. A business that was not found therefore ends as
            // `loaded` with `_negocio` empty.
            _negocio = *resultado.valor;
            _status = Status::loaded;
            emit changed();
            cargarEstadisticasDemanda(idNegocio);
        });
}

// Re-reads the business without touching `_status` or `_errorMessage`, so a save result or a
// conflict message on screen survives the refresh.
void NegocioProvider::revalidarEnSegundoPlano(const QString& idNegocio) {
    auto repositorio = _repository;
    enSegundoPlano(
        this, [repositorio, idNegocio] { return repositorio->getNegocio(idNegocio); },
        [this, idNegocio](Resultado<std::optional<Negocio>> resultado) {
            if (!resultado.ok()) {
                qWarning().noquote() << "[NegocioProvider] Revalidación en segundo plano omitida (offline):"
                                     << idNegocio << resultado.error;
                return;
            }
            // An empty answer does not wipe the business on screen, and an answer for one that has
            // since been replaced is ignored.
            if (*resultado.valor && _negocio && _negocio->id == idNegocio) {
                _negocio = *resultado.valor;
                emit changed();
            }
        });
}

// A failed read empties the statistics instead of keeping earlier rows, which could belong to
// another business.
void NegocioProvider::cargarEstadisticasDemanda(const QString& idNegocio) {
    auto repositorio = _repository;
    enSegundoPlano(
        this, [repositorio, idNegocio] { return repositorio->getEstadisticasDemandaHistorica(idNegocio); },
        [this](Resultado<std::vector<core::json::Json>> resultado) {
            // Readers see the rows at the next notification.
            _estadisticasDemanda = resultado.ok() ? std::move(*resultado.valor) : std::vector<core::json::Json>{};
        });
}

void NegocioProvider::clear() {
    _quitarSenal.reset();
    // Must be emptied along with the subscription: `suscribirSenal` returns early for an id it
    // already knows, so loading the same business again would otherwise get no signals.
    _idSenal.clear();
    _negocio.reset();
    _status = Status::initial;
    _errorMessage.reset();
    _estadisticasDemanda.clear();
    emit changed();
}

// Shared path of the optimistic edits. `asignar` writes the new values into a copy, `copiarCampos`
// moves the edit's fields from one business to another, and `escritura` does the repository call
// in the background. Using the same `copiarCampos` forward and back limits a rollback to those
// fields: if a deposit switch fails to save while a re-read brought a new name, the switch goes
// back and the name stays. Without a loaded business nothing is written and the future ends
// normally.
QFuture<void> NegocioProvider::actualizarOptimista(const std::function<void(Negocio&)>& asignar,
                                                   CopiarCampos copiarCampos, Escritura escritura) {
    if (!_negocio) {
        return futuroTerminado();
    }
    const Negocio previo = *_negocio;
    Negocio nuevo = previo;
    asignar(nuevo);
    copiarCampos(*_negocio, nuevo);
    _status = Status::saving;
    emit changed();

    const QString idNegocio = previo.id;
    auto repositorio = _repository;
    // The future is driven by hand so that a failure can both update the state here and reach the
    // caller as an exception.
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    enSegundoPlano(
        this, [repositorio, idNegocio, escritura] { escritura(*repositorio, idNegocio); },
        [this, previo, copiarCampos, promesa](Resultado<std::monostate> resultado) {
            if (resultado.ok()) {
                _status = Status::saved;
            } else {
                // The rollback applies only while the same business is held; otherwise the old
                // values would land in another one.
                if (_negocio && _negocio->id == previo.id) {
                    copiarCampos(*_negocio, previo);
                }
                _errorMessage = resultado.error;
                _status = Status::error;
                try {
                    // An `exception_ptr` cannot be asked for its type, so it is thrown again just
                    // to pick out the conflict. The empty `catch (...)` keeps the other errors
                    // from leaving the callback; they were recorded above.
                    std::rethrow_exception(resultado.fallo);
                } catch (const data::ConfiguracionCambiadaException&) {
                    // Another terminal saved first: show what is stored now.
                    _conflicto = true;
                    // Runs after the rollback and brings in the stored values. The error status
                    // and message stay, since revalidating does not change them.
                    revalidarEnSegundoPlano(previo.id);
                } catch (...) {
                }
                promesa->setException(resultado.fallo);
            }
            emit changed();
            // Finishes after the state is updated and announced, so code continuing from the
            // future reads the final status.
            promesa->finish();
        });
    return promesa->future();
}

// The pattern of the simple edits: the first function sets the field, the second copies only that
// field, the third stores it.
QFuture<void> NegocioProvider::actualizarAnticipoReservaObligatorio(bool obligatorio) {
    return actualizarOptimista(
        [obligatorio](Negocio& n) { n.anticipoReservaObligatorio = obligatorio; },
        [](Negocio& d, const Negocio& o) { d.anticipoReservaObligatorio = o.anticipoReservaObligatorio; },
        [obligatorio](domain::NegocioRepository& r, const QString& id) {
            r.updateAnticipoReservaObligatorio(id, obligatorio);
        });
}

QFuture<void> NegocioProvider::actualizarPorcentajeAnticipoReserva(int porcentaje) {
    return actualizarOptimista(
        [porcentaje](Negocio& n) { n.porcentajeAnticipoReserva = porcentaje; },
        [](Negocio& d, const Negocio& o) { d.porcentajeAnticipoReserva = o.porcentajeAnticipoReserva; },
        [porcentaje](domain::NegocioRepository& r, const QString& id) {
            r.updatePorcentajeAnticipoReserva(id, porcentaje);
        });
}

// Applies a partial change: a field left empty in `c` keeps its present value, both here and when
// `asignar` fills the copy.
QFuture<void> NegocioProvider::actualizarConfiguracionB2c(const domain::CambiosConfiguracionB2c& c) {
    const auto asignar = [c](Negocio& n) {
        // Tests whether a value is present, not what it is, so a given false or 0 is still
        // applied.
        const auto poner = [](auto& campo, const auto& valor) {
            if (valor) {
                campo = *valor;
            }
        };
        poner(n.b2cDomicilioHabilitado, c.b2cDomicilioHabilitado);
        poner(n.b2cRecogerHabilitado, c.b2cRecogerHabilitado);
        poner(n.b2cMargenRecogerMinutos, c.b2cMargenRecogerMinutos);
        poner(n.tarifaEnvioLlevar, c.tarifaEnvioLlevar);
        // An empty value already means "unchanged", so removing the minimum needs its own flag,
        // and the flag wins. Starting from 200: the flag with 300 gives no minimum, 300 alone
        // gives 300, neither leaves 200.
        if (c.clearEnvioGratisMinimo) {
            n.envioGratisMinimo.reset();
        } else if (c.envioGratisMinimo) {
            n.envioGratisMinimo = c.envioGratisMinimo;
        }
        poner(n.b2cAnticipoPedidoObligatorio, c.b2cAnticipoPedidoObligatorio);
        // Same rule as for the free-shipping minimum: the flag beats a value given with it.
        if (c.clearAnticipoPedidoMontoMinimo) {
            n.b2cAnticipoPedidoMontoMinimo.reset();
        } else if (c.b2cAnticipoPedidoMontoMinimo) {
            n.b2cAnticipoPedidoMontoMinimo = c.b2cAnticipoPedidoMontoMinimo;
        }
        poner(n.b2cAnticipoRecogerObligatorio, c.b2cAnticipoRecogerObligatorio);
        poner(n.b2cPorcentajeAnticipoPedido, c.b2cPorcentajeAnticipoPedido);
        poner(n.capacidadSimultaneaReserva, c.capacidadSimultaneaReserva);
        poner(n.intervaloReservaMinutos, c.intervaloReservaMinutos);
        poner(n.anticipoReservaObligatorio, c.anticipoReservaObligatorio);
        poner(n.porcentajeAnticipoReserva, c.porcentajeAnticipoReserva);
        poner(n.reservasMesaB2cActivas, c.reservasMesaB2cActivas);
        poner(n.anticipoReservaMesa, c.anticipoReservaMesa);
        poner(n.duracionReservaMesaMinutos, c.duracionReservaMesaMinutos);
        poner(n.minutosAvisoReservaMesa, c.minutosAvisoReservaMesa);
    };
    // A failed consumer-app edit restores the whole previous business.
    return actualizarOptimista(
        asignar, [](Negocio& d, const Negocio& o) { d = o; },
        [c](domain::NegocioRepository& r, const QString& id) { r.updateConfiguracionB2c(id, c); });
}

QFuture<void> NegocioProvider::actualizarDatosTransferencia(const domain::DatosTransferencia& datos) {
    // Absent optionals do not all mean the same here. Missing instructions erase the stored ones,
    // while a missing percentage, deposit switch or phone keeps the current value. Texts are
    // trimmed for the held copy; the repository receives `datos` as it came.
    const auto asignar = [datos](Negocio& n) {
        n.transferenciaActiva = datos.activa;
        n.transferenciaBanco = datos.banco.trimmed();
        n.transferenciaCuentaClabe = datos.cuentaClabe.trimmed();
        n.transferenciaBeneficiario = datos.beneficiario.trimmed();
        n.transferenciaInstrucciones =
            datos.instrucciones ? std::optional<QString>(datos.instrucciones->trimmed()) : std::nullopt;
        n.porcentajeAnticipoReserva = datos.porcentajeAnticipoReserva.value_or(n.porcentajeAnticipoReserva);
        n.anticipoReservaObligatorio = datos.anticipoReservaObligatorio.value_or(n.anticipoReservaObligatorio);
        if (datos.telefono) {
            n.telefono = datos.telefono->trimmed();
        }
    };
    // Has to list every field `asignar` may write, including the phone and the two reservation
    // fields. One left out would neither show the new value nor take part in the rollback.
    const auto copiar = [](Negocio& d, const Negocio& o) {
        d.transferenciaActiva = o.transferenciaActiva;
        d.transferenciaBanco = o.transferenciaBanco;
        d.transferenciaCuentaClabe = o.transferenciaCuentaClabe;
        d.transferenciaBeneficiario = o.transferenciaBeneficiario;
        d.transferenciaInstrucciones = o.transferenciaInstrucciones;
        d.porcentajeAnticipoReserva = o.porcentajeAnticipoReserva;
        d.anticipoReservaObligatorio = o.anticipoReservaObligatorio;
        d.telefono = o.telefono;
    };
    return actualizarOptimista(asignar, copiar, [datos](domain::NegocioRepository& r, const QString& id) {
        r.updateDatosTransferencia(id, datos);
    });
}

QFuture<void> NegocioProvider::actualizarConfiguracionFidelidad(const domain::ConfiguracionFidelidad& f) {
    // Unlike the other settings, a save here is the owner's explicit act: saying it worked when nothing was
    // written, or storing a share the points could never honour, would mislead the counter.
    if (!_negocio) {
        // These two refusals come back as a failed future and leave status and message alone, so
        // the caller learns of them only from the future.
        return futuroTerminado(std::make_exception_ptr(core::InvalidStateError(kSinNegocioFidelidad)));
    }
    // Both ends count: 0 and 100 pass, -1 and 101 are refused. The negated form also refuses a
    // NaN, for which both comparisons are false.
    if (!(f.porcentajeAcumulacion >= 0 && f.porcentajeAcumulacion <= 100)) {
        return futuroTerminado(std::make_exception_ptr(core::InvalidArgumentError(kPorcentajeFueraDeRango)));
    }
    const auto asignar = [f](Negocio& n) {
        n.fidelidadActiva = f.activa;
        n.fidelidadPorcentajeAcumulacion = f.porcentajeAcumulacion;
        n.fidelidadValorPunto = f.valorPunto;
        n.fidelidadVencimientoMeses = f.vencimientoMeses;
        n.fidelidadMinimoPuntosCanje = f.minimoPuntosCanje;
    };
    // Same fields as `asignar` above; a loyalty setting added to one belongs in the other too.
    const auto copiar = [](Negocio& d, const Negocio& o) {
        d.fidelidadActiva = o.fidelidadActiva;
        d.fidelidadPorcentajeAcumulacion = o.fidelidadPorcentajeAcumulacion;
        d.fidelidadValorPunto = o.fidelidadValorPunto;
        d.fidelidadVencimientoMeses = o.fidelidadVencimientoMeses;
        d.fidelidadMinimoPuntosCanje = o.fidelidadMinimoPuntosCanje;
    };
    return actualizarOptimista(asignar, copiar, [f](domain::NegocioRepository& r, const QString& id) {
        r.updateConfiguracionFidelidad(id, f);
    });
}

// Optimistic too, but without the `saving` and `saved` statuses. A failed write puts the old
// demand back and leaves its message in `_errorMessage`, while the future still ends normally.
QFuture<void> NegocioProvider::cambiarDemandaActual(const QString& demanda) {
    if (!_negocio) {
        return futuroTerminado();
    }
    const QString idNegocio = _negocio->id;
    const QString anterior = _negocio->demandaActual;
    _negocio->demandaActual = demanda;
    emit changed();
    auto repositorio = _repository;
    return enSegundoPlano(
        this, [repositorio, idNegocio, demanda] { repositorio->actualizarDemandaActual(idNegocio, demanda); },
        [this, idNegocio, anterior](Resultado<std::monostate> resultado) {
            if (resultado.ok()) {
                return;
            }
            // Only the demand is restored, and only in the business it was taken from; its other
            // fields may have been refreshed during the write.
            if (_negocio && _negocio->id == idNegocio) {
                _negocio->demandaActual = anterior;
            }
            _errorMessage = resultado.error;
            emit changed();
        });
}

// Not optimistic: the picture addresses are known only after the upload, so the held business
// changes once everything is stored. A nullopt file or phone means that part is not being changed
// on screen.
QFuture<void> NegocioProvider::actualizarPerfil(const std::optional<QString>& archivoLogo, const QString& nombre,
                                                const std::optional<QString>& archivoPortada,
                                                const std::optional<QString>& telefono) {
    if (!_negocio) {
        _errorMessage = QStringLiteral("El negocio no se ha cargado.");
        _status = Status::error;
        emit changed();
        return futuroTerminado();
    }
    _status = Status::saving;
    _errorMessage.reset();
    emit changed();

    // The business as the user saw it goes to the repository beside the new values. Being a copy,
    // it stays the same even if a signal refreshes `_negocio` during the upload.
    const Negocio visto = *_negocio;
    const QString idNegocio = visto.id;
    // One time stamp serves both pictures, and the prefix keeps their names apart: for business
    // "n1" and stamp 1700000000000, a PNG logo goes to "negocios/n1/logo_1700000000000.png".
    const qint64 marca = QDateTime::currentMSecsSinceEpoch();
    auto repositorio = _repository;
    auto subir = _subirImagen;
    struct Guardado {
        std::optional<QString> logo;
        std::optional<QString> portada;
        // Another terminal changed the profile first: its values, re-read; nothing was written.
        std::optional<Negocio> fresco;
    };
    return enSegundoPlano(
        this,
        [=] {
            const auto subirArchivo = [&](const std::optional<QString>& archivo,
                                          const QString& prefijo) -> std::optional<QString> {
                if (!archivo) {
                    return std::nullopt;
                }
                // Checked only once a file was chosen, so a profile edit without pictures works
                // with no upload function set.
                if (!subir) {
                    throw core::KorvelException(QStringLiteral("No hay servicio para subir imágenes."));
                }
                return subir(leerArchivo(*archivo), QStringLiteral("negocios/%1/%2_%3.%4")
                                                        .arg(idNegocio, prefijo)
                                                        .arg(marca)
                                                        .arg(sanitizeImageExt(*archivo)));
            };
            // The braces evaluate in order, logo before cover. If either upload throws, the
            // profile is not written.
            Guardado g{subirArchivo(archivoLogo, QStringLiteral("logo")),
                       subirArchivo(archivoPortada, QStringLiteral("portada")), std::nullopt};
            try {
                repositorio->updatePerfilNegocio(visto, nombre, telefono, g.logo, g.portada);
            } catch (const data::ConfiguracionCambiadaException&) {
                // A conflict is turned into a normal result that carries the stored business. If
                // that business no longer exists there is nothing to show, and the original
                // exception goes on as an ordinary error.
                g.fresco = repositorio->getNegocio(idNegocio);
                if (!g.fresco) {
                    throw;
                }
            }
            return g;
        },
        [this, idNegocio, nombre, telefono](Resultado<Guardado> resultado) {
            // Cleared first, so a conflict from an earlier attempt does not mark this outcome.
            _conflicto = false;
            if (!resultado.ok()) {
                _errorMessage = resultado.error;
                _status = Status::error;
            } else if (resultado.valor->fresco) {
                if (_negocio && _negocio->id == idNegocio) {
                    _negocio = resultado.valor->fresco;
                }
                // Here the lambda succeeded, so the conflict has to be flagged by hand; the user
                // sees the other terminal's values together with the message.
                _conflicto = true;
                _errorMessage = data::ConfiguracionCambiadaException::kMensaje;
                _status = Status::error;
            } else {
                // The saved values are put into the business as held now, not into `visto`, so
                // that other settings refreshed during the upload are kept.
                if (_negocio && _negocio->id == idNegocio) {
                    _negocio->nombre = nombre;
                    if (telefono) {
                        _negocio->telefono = telefono;
                    }
                    // Without a newly uploaded picture the present address stays.
                    _negocio->urlLogo = resultado.valor->logo ? resultado.valor->logo : _negocio->urlLogo;
                    _negocio->urlPortada = resultado.valor->portada ? resultado.valor->portada : _negocio->urlPortada;
                }
                _status = Status::saved;
            }
            emit changed();
        });
}

// Only stores the service. The subscription is made in `cargarNegocio`, so this has to be called
// before loading for signals to arrive.
void NegocioProvider::escucharSenales(std::shared_ptr<data::RtdbSignalsService> senales) {
    _senales = std::move(senales);
}

void NegocioProvider::suscribirSenal(const QString& idNegocio) {
    // Loading the same business again keeps the running subscription; a different id goes on and
    // replaces it.
    if (!_senales || _idSenal == idNegocio) {
        return;
    }
    _idSenal = idNegocio;
    // The service may still hold the handler when the provider is gone; the `QPointer` is then
    // null and the signal is ignored.
    QPointer<NegocioProvider> self(this);
    _quitarSenal = _senales->subscribeSignal(
        data::SenalConfiguracion::ruta(idNegocio, data::SenalConfiguracion::kNegocio),
        data::RtdbSignalsService::alInstante([self, idNegocio](const data::RtdbSignalEvent&) {
            // Another terminal saved the business's settings: re-read quietly, unless a save of ours is running.
            if (self && self->_negocio && self->_negocio->id == idNegocio && self->_status != Status::saving) {
                // Reading during a save could bring the row from before the write and undo the
                // optimistic values on screen.
                self->revalidarEnSegundoPlano(idNegocio);
            }
        }));
}

void NegocioProvider::clearStatus() {
    // Only finished outcomes are dismissed. `loading` and `saving` stay, because the operation
    // behind them is still to report its own result.
    if (_status != Status::saved && _status != Status::error) {
        return;
    }
    _status = Status::loaded;
    _errorMessage.reset();
    _conflicto = false;
    emit changed();
}

// Picks the extension for the uploaded picture's name and falls back to "jpg". "foto.PNG" gives
// "png"; "foto", "foto." and "foto.bmp" give "jpg". Only the name is decided here, the picture's
// bytes are not converted.
QString NegocioProvider::sanitizeImageExt(const QString& nombreArchivo) {
    const qsizetype punto = nombreArchivo.lastIndexOf(QLatin1Char('.'));
    // Covers both a name without a dot and one that ends in it: "foto." has its dot at 4 and a
    // size of 5, so nothing follows.
    if (punto < 0 || punto + 1 >= nombreArchivo.size()) {
        return QStringLiteral("jpg");
    }
    const QString ext = nombreArchivo.mid(punto + 1).toLower().trimmed();
    static const QStringList permitidas{QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("png"),
                                        QStringLiteral("webp"), QStringLiteral("heic"), QStringLiteral("gif")};
    // The fixed list also handles a dot in a folder name: "/a.b/foto" yields "b/foto", which is
    // not listed, so no slash gets into the upload path.
    return permitidas.contains(ext) ? ext : QStringLiteral("jpg");
}

} // namespace korvel::ui
