// The document call: where "Guardar" writes, what "Compartir" proposes, and that "Abrir" reaches only the
// program's own files.

#include "app/platform/documents/file_dialog_service.h"
#include "app/platform/documents/salida_documentos.h"
#include "app/platform/link_opener.h"
#include "app/platform/qt_link_opener.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QWidget>

using korvel::platform::LinkOpener;
using korvel::platform::SalidaDocumentos;
using korvel::test::waitUntil;

namespace {

struct EnlacesGrabados : LinkOpener {
    std::vector<QUrl> abiertos;
    bool canOpen(const QUrl& url) const override { return isAllowedScheme(url); }
    bool open(const QUrl& url) override {
        abiertos.push_back(url);
        return true;
    }
};

struct DialogoGrabado : korvel::platform::FileDialogService {
    QString sugerido;
    QString titulo;
    std::optional<QString> respuesta;
    void elegirRutaGuardado(QWidget*, const QString& t, const QString& s, const QString&, AlElegir alElegir) override {
        titulo = t;
        sugerido = s;
        alElegir(respuesta);
    }
};

std::optional<SalidaDocumentos::Resultado> esperar(const std::function<void(SalidaDocumentos::AlTerminar)>& llamar) {
    std::optional<SalidaDocumentos::Resultado> r;
    llamar([&r](const SalidaDocumentos::Resultado& x) { r = x; });
    EXPECT_TRUE(waitUntil([&] { return r.has_value(); }));
    return r;
}

TEST(SalidaDocumentos, SavesIntoItsFolderReplacingAndOpensOnlyWhatItWrote) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto enlaces = std::make_shared<EnlacesGrabados>();
    SalidaDocumentos salida(nullptr, enlaces, [&] { return dir.path(); });
    QObject contexto;
    for (const QByteArray& contenido : {QByteArray("%PDF-uno"), QByteArray("%PDF-dos")}) {
        const auto r =
            esperar([&](auto listo) { salida.guardar(&contexto, QStringLiteral("T-1_x.pdf"), contenido, listo); });
        ASSERT_TRUE(r && r->ruta);
        EXPECT_EQ(*r->ruta, QDir(dir.path()).filePath(QStringLiteral("T-1_x.pdf")));
        QFile f(*r->ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), contenido) << "the same name in the same minute replaces the file";
    }
    EXPECT_TRUE(salida.abrir(dir.filePath(QStringLiteral("T-1_x.pdf"))));
    ASSERT_EQ(enlaces->abiertos.size(), 1u);
    EXPECT_TRUE(enlaces->abiertos[0].isLocalFile());

    // A file the program did not write, or one that is gone, is never handed on.
    QFile ajeno(dir.filePath(QStringLiteral("ajeno.pdf")));
    ASSERT_TRUE(ajeno.open(QIODevice::WriteOnly));
    ajeno.close();
    EXPECT_FALSE(salida.abrir(ajeno.fileName()));
    EXPECT_FALSE(salida.abrir(dir.filePath(QStringLiteral("no-existe.pdf"))));
    EXPECT_FALSE(korvel::platform::QtLinkOpener().canOpen(QUrl::fromLocalFile(ajeno.fileName())));
    EXPECT_TRUE(
        korvel::platform::QtLinkOpener().canOpen(QUrl::fromLocalFile(dir.filePath(QStringLiteral("T-1_x.pdf")))));
    EXPECT_EQ(enlaces->abiertos.size(), 1u);
}

TEST(SalidaDocumentos, AFailedSaveSaysWhereItCouldNotWrite) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A folder that cannot exist: its parent is a file.
    QFile bloqueo(dir.filePath(QStringLiteral("bloqueo")));
    ASSERT_TRUE(bloqueo.open(QIODevice::WriteOnly));
    bloqueo.close();
    const QString sinPermiso = dir.filePath(QStringLiteral("bloqueo/descargas"));
    SalidaDocumentos salida(nullptr, nullptr, [&] { return sinPermiso; });
    QObject contexto;
    const auto r = esperar([&](auto listo) { salida.guardar(&contexto, QStringLiteral("a.pdf"), "x", listo); });
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ruta);
    EXPECT_TRUE(r->error.contains(sinPermiso)) << r->error.toStdString();
}

TEST(SalidaDocumentos, ShareProposesTheFolderAndWritesTheChosenFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto dialogo = std::make_shared<DialogoGrabado>();
    SalidaDocumentos salida(dialogo, nullptr, [&] { return dir.path(); });
    QWidget padre;
    dialogo->respuesta = std::nullopt;
    const auto cancelado = esperar([&](auto listo) {
        salida.compartir(&padre, QStringLiteral("Reporte"), QStringLiteral("T-1.pdf"), QStringLiteral("pdf"), "x",
                         listo);
    });
    ASSERT_TRUE(cancelado);
    EXPECT_TRUE(cancelado->cancelado());
    EXPECT_EQ(dialogo->sugerido, QDir(dir.path()).filePath(QStringLiteral("T-1.pdf")));
    EXPECT_EQ(dialogo->titulo, QStringLiteral("Reporte"));

    dialogo->respuesta = dir.filePath(QStringLiteral("elegido.pdf"));
    const auto r = esperar([&](auto listo) {
        salida.compartir(&padre, QStringLiteral("Reporte"), QStringLiteral("T-1.pdf"), QStringLiteral("pdf"), "%PDF",
                         listo);
    });
    ASSERT_TRUE(r && r->ruta);
    EXPECT_EQ(*r->ruta, *dialogo->respuesta);
    EXPECT_TRUE(QFile::exists(*r->ruta));
    EXPECT_TRUE(LinkOpener::isOwnFile(QUrl::fromLocalFile(*r->ruta)));
}

} // namespace
