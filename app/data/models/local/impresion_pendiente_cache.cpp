/*
 * Stores print jobs as rows and keeps their bytes compressed. guardarBytes packs a job through a
 * per-thread deflate state into bytesComprimidos and empties the two older forms, while
 * bytesDelTrabajo unpacks whichever form a row has, newest first. bindTo and readFrom move the
 * three forms unchanged, so a row in an older form stays in it until guardarBytes is called on it.
 * Their positions follow the column list in table().
 */
#include "app/data/models/local/impresion_pendiente_cache.h"

#include "app/platform/local_store/fast_hash.h"

#include <QtEndian>

#include <zlib.h>

namespace korvel::data {

namespace {

// One deflate state per thread, reset for every job: setting one up costs several times more than
// compressing a receipt with it.
class Deflater {
public:
    // The zeroed _stream makes zlib use its own allocation functions. If the set-up fails, _ready
    // is false and compress hands its work to qCompress instead.
    Deflater() : _ready(deflateInit(&_stream, 1) == Z_OK) {}
    ~Deflater() {
        if (_ready) {
            deflateEnd(&_stream);
        }
    }
    // zlib's internal state is tied to this one z_stream; a copy would share it and both
    // destructors would release it.
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // In qCompress's form (the size as four big-endian bytes, then the zlib stream), so qUncompress reads it.
    QByteArray compress(const QByteArray& input) {
        // The reset makes the state usable again after the previous job's Z_FINISH and sets
        // total_out back to zero, while keeping the level and the allocated memory. Empty input
        // takes the qCompress path too, so the result has the same form on either path.
        if (!_ready || input.isEmpty() || deflateReset(&_stream) != Z_OK) {
            return qCompress(input, 1);
        }
        // deflateBound gives the largest size this input can compress to, which lets a single
        // deflate call finish without growing the buffer.
        const uLong bound = deflateBound(&_stream, static_cast<uLong>(input.size()));
        QByteArray out(static_cast<qsizetype>(4 + bound), Qt::Uninitialized);
        // The prefix holds the uncompressed size: a job of 300 bytes starts with 00 00 01 2C.
        qToBigEndian(static_cast<quint32>(input.size()), out.data());
        // The cast is needed because zlib declares next_in without const; deflate reads the input
        // and does not write to it.
        _stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
        _stream.avail_in = static_cast<uInt>(input.size());
        _stream.next_out = reinterpret_cast<Bytef*>(out.data() + 4);
        _stream.avail_out = static_cast<uInt>(bound);
        // Any other result means the stream is incomplete, so the partial output is dropped and
        // the job is compressed again from the start.
        if (deflate(&_stream, Z_FINISH) != Z_STREAM_END) {
            return qCompress(input, 1);
        }
        // Cuts the unused, uninitialized tail. With total_out at 120 the array ends up 124 bytes
        // long, the prefix included.
        out.resize(static_cast<qsizetype>(4 + _stream.total_out));
        return out;
    }

private:
    // Must stay declared before _ready: members are initialized in declaration order, and the
    // initializer of _ready already passes _stream to deflateInit.
    z_stream _stream{};
    bool _ready = false;
};

} // namespace

using platform::ColumnKind;

std::int64_t ImpresionPendienteCache::isarId() const {
    return isarIdDe(idTrabajo);
}

// Static so that a job's number can be worked out from its id without loading or building a row;
// isarId goes through it, so both give the same number.
std::int64_t ImpresionPendienteCache::isarIdDe(const QString& idTrabajo) {
    return platform::fastHash(idTrabajo);
}

// The first form that is not empty wins. Compressed data that qUncompress cannot read gives an
// empty array, with no attempt at the older forms; a row with no bytes in any form gives an empty
// array as well.
QByteArray ImpresionPendienteCache::bytesDelTrabajo() const {
    if (!bytesComprimidos.isEmpty()) {
        return qUncompress(bytesComprimidos);
    }
    return bytes.isEmpty() ? QByteArray::fromBase64(bytesBase64.toLatin1()) : bytes;
}

// Clearing the older forms leaves the job in one form, so the row does not carry a second, larger
// copy. The thread_local state needs no lock, since two threads never share a stream.
void ImpresionPendienteCache::guardarBytes(const QByteArray& delTrabajo) {
    // The fastest level: nearly all of the gain on ESC/POS streams at a fraction of the time.
    thread_local Deflater deflater;
    bytesComprimidos = deflater.compress(delTrabajo);
    bytes.clear();
    bytesBase64.clear();
}

const platform::LocalTable& ImpresionPendienteCache::table() {
    // The two blob columns stand after motivo, outside the alphabetical order of the rest, at
    // positions 10 and 11.
    static const platform::LocalTable table{"ImpresionPendienteCache",
                                            "idTrabajo",
                                            {{"bytesBase64", ColumnKind::text},
                                             {"creadoEn", ColumnKind::integer},
                                             {"descripcion", ColumnKind::text},
                                             {"estado", ColumnKind::text},
                                             {"idNegocio", ColumnKind::text},
                                             {"idTrabajo", ColumnKind::text},
                                             {"idVenta", ColumnKind::text},
                                             {"impresoraJson", ColumnKind::text},
                                             {"intentos", ColumnKind::integer},
                                             {"motivo", ColumnKind::text},
                                             {"bytes", ColumnKind::blob},
                                             {"bytesComprimidos", ColumnKind::blob}},
                                            {{"creadoEn"}}};
    return table;
}

void ImpresionPendienteCache::bindTo(platform::SqliteStatement& statement, int first) const {
    statement.bind(first, bytesBase64);
    statement.bind(first + 1, creadoEn);
    statement.bind(first + 2, descripcion);
    statement.bind(first + 3, estado);
    statement.bind(first + 4, idNegocio);
    statement.bind(first + 5, idTrabajo);
    statement.bind(first + 6, idVenta);
    statement.bind(first + 7, impresoraJson);
    statement.bind(first + 8, intentos);
    statement.bind(first + 9, motivo);
    statement.bindBlob(first + 10, bytes);
    statement.bindBlob(first + 11, bytesComprimidos);
}

ImpresionPendienteCache ImpresionPendienteCache::readFrom(const platform::SqliteStatement& statement) {
    ImpresionPendienteCache row;
    row.bytesBase64 = statement.text(0);
    row.creadoEn = statement.dateTime(1);
    row.descripcion = statement.text(2);
    row.estado = statement.text(3);
    row.idNegocio = statement.text(4);
    row.idTrabajo = statement.text(5);
    row.idVenta = statement.optionalText(6);
    row.impresoraJson = statement.text(7);
    row.intentos = static_cast<int>(statement.integer(8));
    row.motivo = statement.text(9);
    // The view does not own its memory, so the bytes are copied into the row before the statement
    // moves on. An empty column gives an empty array, which is what sends bytesDelTrabajo to the
    // next form.
    const std::string_view stored = statement.bytes(10);
    row.bytes = QByteArray(stored.data(), static_cast<qsizetype>(stored.size()));
    const std::string_view compressed = statement.bytes(11);
    row.bytesComprimidos = QByteArray(compressed.data(), static_cast<qsizetype>(compressed.size()));
    return row;
}

} // namespace korvel::data
