/*
 * Takes an exclusive lock file for one alias, trying once without waiting. The constructor never
 * throws on refusal: it records the reason in m_recusa, so a caller has to look at recusa() before
 * going on.
 */
#include "TravaAlias.h"

#include "plataforma/Plataforma.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

QString TravaAlias::arquivo(const QString &alias)
{
    // Percent encoding keeps a separator in the alias from becoming part of the path: "Loja/1"
    // gives loja%2F1.lock, still inside the folder.
    const QString nome = QString::fromLatin1(QUrl::toPercentEncoding(alias.toLower()));
    return QDir::toNativeSeparators(QDir(Plataforma::pastaDeExecucao())
        .filePath(QStringLiteral("recmovimentacao/%1.lock").arg(nome)));
}

TravaAlias::TravaAlias(const QString &alias)
{
    const QString caminho = arquivo(alias);
    if (!Plataforma::criarPastaDoDono(QFileInfo(caminho).path())) {
        m_recusa = QStringLiteral("Não foi possível criar a pasta da trava \"%1\".")
                       .arg(QDir::toNativeSeparators(QFileInfo(caminho).path()));
        return;
    }
    m_trava = std::make_unique<QLockFile>(caminho);
    m_trava->setStaleLockTime(0); // a run may take hours: only a dead holder frees the lock
    if (m_trava->tryLock(0))
        return;
    // LockFailedError means somebody else holds the lock; the other errors mean the file itself
    // could not be made, so they get their own message.
    if (m_trava->error() != QLockFile::LockFailedError) {
        m_recusa = QStringLiteral("Não foi possível criar a trava \"%1\".").arg(caminho);
        return;
    }
    qint64 processo = 0;
    QString maquina, programa;
    m_trava->getLockInfo(&processo, &maquina, &programa);
    m_recusa = QStringLiteral("Outra verificação ou recuperação do alias \"%1\" já está em "
                              "andamento (processo %2); tente de novo quando ela terminar.")
                   .arg(alias)
                   .arg(processo);
}
