#include "Integridade.h"

#include "TabelasMovimento.h"
#include "sql/Dialeto.h"
#include "sql/EsperaBloqueio.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// The rows of a check's select, one problem each; another program's lock waited for as a run
// waits; a select that fails throws in the engine's words.
QStringList problemasAchados(Conexao &conexao, const QString &verificacao)
{
    QStringList problemas;
    esperarPeloBloqueio(conexao, [&] {
        problemas.clear();
        const auto chamada = conexao.vigiar(); // the statement's freeing too
        QSqlQuery consulta(conexao.banco());
        consulta.setForwardOnly(true);
        if (consulta.exec(verificacao))
            while (consulta.next())
                problemas << consulta.value(0).toString();
        if (consulta.lastError().type() == QSqlError::NoError)
            return true;
        if (tipoDaFalha(conexao.motor(), consulta.lastError()) == FalhaComando::Bloqueio)
            return false;
        throw conexao.erroDoServidor(consulta.lastError());
    }, {});
    return problemas;
}

} // namespace

void verificarIntegridade(Conexao &conexao,
                          const std::function<void(const QString &tabela)> &antesDaTabela)
{
    for (const QString &tabela : Tabelas::lidasPorUmaExecucao()) {
        if (antesDaTabela)
            antesDaTabela(tabela);
        const QStringList problemas =
            problemasAchados(conexao, conexao.noBanco(dialetoDe(conexao.motor()).integridade(tabela)));
        if (!problemas.isEmpty())
            throw conexao.erroDeDano(QStringLiteral("a verificação de integridade achou %1 "
                                                    "problema(s) em %2; o primeiro: %3")
                                         .arg(problemas.size())
                                         .arg(tabela, problemas.first()));
    }
}

void exigirArquivoIntegro(Conexao &conexao)
{
    const QString &verificacao = dialetoDe(conexao.motor()).verificacaoRapida;
    if (verificacao.isEmpty())
        return;
    QStringList problemas = problemasAchados(conexao, verificacao);
    problemas.removeAll(QStringLiteral("ok"));
    if (!problemas.isEmpty())
        throw conexao.erroDeDano(QStringLiteral("a verificação rápida do arquivo, antes de gravar, "
                                                "achou %1 problema(s); o primeiro: %2; nada foi gravado")
                                     .arg(problemas.size())
                                     .arg(problemas.first()));
}
