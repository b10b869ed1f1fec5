/*
 * Builds a checked PlatformConfig from the program's arguments. fromArguments walks the list
 * twice: the first pass loads config files, the second applies flags on top. Both passes hand
 * their settings to the key table in apply, except for fast-unsafe-durability, which is a bare
 * flag on the command line. Required settings are tested after both passes, because either source
 * may supply them. Errors leave as std::runtime_error, so no partly filled config reaches the
 * caller.
 */
#include "localplatform/server/platform_config.h"

#include <QFile>

#include <stdexcept>

namespace korvel::localplatform {

namespace {
QByteArray readSecretFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + path.toStdString());
    }
    // Trimming drops the newline that editors put at the end of a file; otherwise it would become
    // part of the signing key and count towards its length.
    return file.readAll().trimmed();
}

void apply(PlatformConfig& config, const QString& key, const QString& value) {
    // The number conversions clear this on text such as "abc"; text settings leave it true.
    bool ok = true;
    if (key == u"listen") {
        config.listenAddress = value;
    } else if (key == u"port") {
        config.port = static_cast<quint16>(value.toUInt(&ok));
    } else if (key == u"database-url") {
        config.databaseUrl = value;
    } else if (key == u"cluster-dir") {
        config.clusterDir = value;
    } else if (key == u"data-dir") {
        config.dataDir = value;
    } else if (key == u"migrations") {
        config.migrationsDir = value;
    } else if (key == u"seed") {
        // Lists grow rather than being replaced, so seeds from the file come first and those from
        // flags follow. Single values are overwritten by the later source.
        config.seedFiles.append(value);
    } else if (key == u"demo") {
        config.demoFiles.append(value);
    } else if (key == u"ready-file") {
        config.readyFile = value;
    } else if (key == u"jwt-secret") {
        config.jwtSecret = value.toUtf8();
    } else if (key == u"jwt-secret-file") {
        config.jwtSecret = readSecretFile(value);
    } else if (key == u"fast-unsafe-durability") {
        config.fastUnsafeDurability = value == u"true" || value == u"1";
    } else if (key == u"max-body-bytes") {
        config.maxBodyBytes = value.toLongLong(&ok);
    } else {
        throw std::runtime_error("unknown setting: " + key.toStdString());
    }
    if (!ok) {
        throw std::runtime_error("bad value for " + key.toStdString());
    }
}

void applyFile(PlatformConfig& config, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw std::runtime_error("cannot read config file " + path.toStdString());
    }
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        // The first '=' splits the line, so a value may hold more of them: "database-url = host=a
        // port=1" gives the value "host=a port=1".
        const qsizetype eq = line.indexOf(u'=');
        // Rejects a line without '=' (-1) as well as one with nothing before it (0).
        if (eq <= 0) {
            throw std::runtime_error("bad config line: " + line.toStdString());
        }
        QString key = line.left(eq).trimmed();
        // Lets the file spell jwt_secret where apply expects jwt-secret. Flags get no such
        // conversion.
        key.replace(u'_', u'-');
        apply(config, key, line.mid(eq + 1).trimmed());
    }
}
} // namespace

PlatformConfig PlatformConfig::fromArguments(const QStringList& arguments) {
    PlatformConfig config;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        // A trailing --config without a value is passed over here and reported by the second pass.
        if (arguments[i] == u"--config" && i + 1 < arguments.size()) {
            applyFile(config, arguments[++i]);
        }
    }
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!argument.startsWith(u"--")) {
            throw std::runtime_error("unexpected argument: " + argument.toStdString());
        }
        const QString key = argument.mid(2);
        if (key == u"jwt-secret") {
            throw std::runtime_error("pass the JWT secret in the config file or with --jwt-secret-file");
        }
        if (key == u"fast-unsafe-durability") {
            // Must come before the value lookup, or the flag would swallow the argument after it.
            config.fastUnsafeDurability = true;
            continue;
        }
        if (i + 1 >= arguments.size()) {
            throw std::runtime_error("missing value for " + argument.toStdString());
        }
        const QString value = arguments[++i];
        // The file was applied in the first pass; its path still has to be consumed here.
        if (key != u"config") {
            apply(config, key, value);
        }
    }
    if (config.jwtSecret.size() < 32) {
        throw std::runtime_error("a JWT secret of at least 32 characters is required (jwt_secret in the config "
                                 "file or --jwt-secret-file)");
    }
    if (config.clusterDir.isEmpty() && config.databaseUrl.isEmpty()) {
        throw std::runtime_error("give --cluster-dir or --database-url");
    }
    if (config.dataDir.isEmpty()) {
        throw std::runtime_error("give --data-dir");
    }
    return config;
}

} // namespace korvel::localplatform
