/*
 * Reads and stores alias passwords through QtKeychain, whose jobs finish asynchronously;
 * executar() makes each one a blocking call.
 */
#include "Chaveiro.h"

#include <QEventLoop>

#include <qt6keychain/keychain.h>

namespace {

const QString servico = QStringLiteral("recmovimentacao");

// Starts the job and returns once it has finished.
void executar(QKeychain::Job &job, const QString &alias)
{
    // The jobs live on the callers' stacks and are asked for their error and text after finishing,
    // so they must not delete themselves.
    job.setAutoDelete(false);
    job.setKey(alias.toLower());
    bool terminou = false;
    QEventLoop laco;
    QObject::connect(&job, &QKeychain::Job::finished, &laco, [&] {
        terminou = true;
        laco.quit();
    });
    job.start();
    // A job may finish inside start(). A quit() that comes before exec() has no effect, so
    // entering the loop then would wait forever.
    if (!terminou)
        laco.exec();
}

} // namespace

std::optional<QString> senhaDoChaveiro(const QString &alias)
{
    QKeychain::ReadPasswordJob leitura(servico);
    executar(leitura, alias);
    if (leitura.error() != QKeychain::NoError || leitura.textData().isEmpty())
        return std::nullopt;
    return leitura.textData();
}

void guardarSenhaNoChaveiro(const QString &alias, const QString &senha)
{
    QKeychain::WritePasswordJob escrita(servico);
    escrita.setTextData(senha);
    executar(escrita, alias);
    if (escrita.error() != QKeychain::NoError)
        throw ErroChaveiro(QStringLiteral("O chaveiro do sistema não guardou a senha do alias "
                                          "\"%1\": nenhum serviço de chaveiro respondeu nesta "
                                          "sessão, ou o chaveiro está trancado.")
                               .arg(alias),
                           escrita.errorString());
    // An empty password would fail here, since senhaDoChaveiro() returns nothing for one;
    // gravarAlias() does not call this with an empty password.
    if (senhaDoChaveiro(alias) != senha)
        throw ErroChaveiro(QStringLiteral("O chaveiro do sistema aceitou a senha do alias \"%1\", "
                                          "mas não a devolveu quando foi lida de novo.")
                               .arg(alias),
                           QString());
}
