#pragma once

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QString>

#include <functional>
#include <stdexcept>
#include <type_traits>

class QPushButton;
class QVBoxLayout;
class QWidget;

namespace korvel::ui {

// A row of a sheet of options: icon, title, optional subtitle.
QPushButton* filaOpcion(const QString& nombre, core::MaterialIcon icono, const QString& titulo,
                        const QString& subtitulo = {}, const QColor& color = core::brand::text);

// A sheet of options with a title; each row closes it before its action runs.
struct HojaOpciones {
    QWidget* raiz;
    QVBoxLayout* filas;

    HojaOpciones(const QString& titulo, const QString& nombre, int anchoMaximo = 520);
    void agregar(QPushButton* fila, std::function<void()> accion);
    void texto(const QString& texto);
    void separador();
};

// Hands the outcome of `futuro` to `alTerminar` on `contexto`'s thread; nothing runs when `contexto` is gone.
template <typename T, typename F>
void esperarFuturo(QObject* contexto, QFuture<T> futuro, F alTerminar) {
    using Guardado = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    alTerminarVigia(contexto, std::move(futuro), [alTerminar = std::move(alTerminar)](QFuture<T> f) mutable {
        Resultado<Guardado> r;
        try {
            if constexpr (std::is_void_v<T>) {
                f.waitForFinished();
                r.valor = std::monostate{};
            } else {
                f.waitForFinished();
                if (f.resultCount() == 0) {
                    throw std::runtime_error("la operación se interrumpió");
                }
                r.valor = f.result();
            }
        } catch (const core::KorvelException& error) {
            r.fallo = std::current_exception();
            r.error = error.message();
        } catch (const std::exception& error) {
            r.fallo = std::current_exception();
            r.error = QString::fromUtf8(error.what());
        }
        alTerminar(r);
    });
}

} // namespace korvel::ui
