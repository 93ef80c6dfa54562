/*
 * Carries the report's text to standard output or to a QSaveFile, chosen by whether m_arquivo is
 * empty. For a file, abrir must succeed before escrever and concluir, which use m_temporario
 * without testing it. A failure in abrir is returned as text, one in the later calls is thrown.
 */
#include "SaidaRelatorio.h"

#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

SaidaRelatorio::SaidaRelatorio(QString arquivo) : m_arquivo(std::move(arquivo)) {}

// A temporary file not committed is removed with its QSaveFile.
SaidaRelatorio::~SaidaRelatorio() = default;

std::optional<QString> SaidaRelatorio::abrir()
{
    if (ehSaidaPadrao())
        return std::nullopt;
    m_temporario = std::make_unique<QSaveFile>(m_arquivo);
    if (m_temporario->open(QIODevice::WriteOnly))
        return std::nullopt;
    // The message is built first, since the error string belongs to the object that reset
    // destroys.
    const QString motivo = textoDaFalha(m_temporario->errorString());
    m_temporario.reset();
    return motivo;
}

void SaidaRelatorio::escrever(const QString &texto)
{
    const QByteArray bytes = texto.toUtf8();
    if (ehSaidaPadrao()) {
        std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
        // The stream's error flag stays set, so this also catches a failure of an earlier write.
        if (std::ferror(stdout))
            falhou(QString::fromLocal8Bit(std::strerror(errno)));
    } else if (m_temporario->write(bytes) != bytes.size()) {
        falhou(m_temporario->errorString());
    }
}

void SaidaRelatorio::concluir()
{
    if (ehSaidaPadrao()) {
        // Buffered text may meet a full disk only at this flush.
        if (std::fflush(stdout) != 0)
            falhou(QString::fromLocal8Bit(std::strerror(errno)));
    } else if (!m_temporario->commit()) {
        falhou(m_temporario->errorString());
    }
}

QString SaidaRelatorio::textoDaFalha(const QString &motivo) const
{
    const QString onde = ehSaidaPadrao() ? QStringLiteral("na saída padrão")
                                         : QStringLiteral("em \"%1\"").arg(m_arquivo);
    return QStringLiteral("Não foi possível gravar o relatório %1: %2").arg(onde, motivo);
}

void SaidaRelatorio::falhou(const QString &motivo) const
{
    throw std::runtime_error(textoDaFalha(motivo).toStdString());
}
