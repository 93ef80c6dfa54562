/*
 * Runs the engine's own integrity checks and turns what they report into thrown errors. Both
 * checks hand a select to problemasAchados, which repeats it while another program holds a lock
 * and returns its rows as a list of problems. The table check runs one select per table on the
 * run's own connection, while the whole-file check goes through selecionarAcompanhado, with a
 * callback that enforces the time limit. Either way an empty list means that nothing was found.
 */
#include "Integridade.h"

#include "TabelasMovimento.h"
#include "sql/AcompanhaSqlite.h"
#include "sql/Dialeto.h"
#include "sql/EsperaBloqueio.h"

#include <QElapsedTimer>
#include <QSqlError>

namespace {

// How often the quick check looks at the clock and calls its caller back.
constexpr qint64 intervaloDeAcompanhamentoMs = 50;

// The rows of a check's select (executar), one problem each; another program's lock waited for
// as a run waits; a select that fails throws in the engine's words.
QStringList problemasAchados(Conexao &conexao, const std::function<LinhasDoSelect()> &executar)
{
    QStringList problemas;
    // The lambda's result steers the wait: true ends it, false asks for another attempt after a
    // lock, and an exception leaves it at once. Rows are taken over only from an attempt without
    // error, so whatever a locked attempt had read is dropped.
    esperarPeloBloqueio(conexao, [&] {
        const LinhasDoSelect resultado = executar();
        if (resultado.erro.type() == QSqlError::NoError) {
            problemas = resultado.linhas;
            return true;
        }
        if (tipoDaFalha(conexao.motor(), resultado.erro) == FalhaComando::Bloqueio)
            return false;
        throw conexao.erroDoServidor(resultado.erro);
    }, {});
    return problemas;
}

// A select on the connection itself.
LinhasDoSelect selecionar(Conexao &conexao, const QString &select)
{
    const auto chamada = conexao.vigiar(); // the statement's freeing too
    return lerLinhas(conexao.banco(), select);
}

} // namespace

void verificarIntegridade(Conexao &conexao,
                          const std::function<void(const QString &tabela)> &antesDaTabela)
{
    for (const QString &tabela : Tabelas::lidasPorUmaExecucao()) {
        if (antesDaTabela)
            antesDaTabela(tabela);
        const QString select = conexao.noBanco(dialetoDe(conexao.motor()).integridade(tabela));
        const QStringList problemas = problemasAchados(conexao, [&] { return selecionar(conexao, select); });
        if (!problemas.isEmpty())
            throw conexao.erroDeDano(QStringLiteral("a verificação de integridade achou %1 "
                                                    "problema(s) em %2; o primeiro: %3")
                                         .arg(problemas.size())
                                         .arg(tabela, problemas.first()));
    }
}

void exigirArquivoIntegro(Conexao &conexao, const std::function<void()> &acompanhar)
{
    const QString &verificacao = dialetoDe(conexao.motor()).verificacaoRapida;
    if (verificacao.isEmpty())
        return;
    const int limite = conexao.config().tempoLimiteResposta;
    QElapsedTimer relogio;
    // Started once, outside the attempts, so time spent waiting for a lock counts toward the limit
    // and a repeated select gets no fresh allowance.
    relogio.start();
    const auto acompanhado = [&] {
        // The limit is in seconds and the clock in milliseconds: 30 becomes 30000. Widening before
        // the multiplication keeps a large limit from overflowing an int.
        if (relogio.elapsed() >= qint64(limite) * 1000)
            throw ErroBanco(QStringLiteral("A verificação rápida do arquivo do banco do alias \"%1\" (%2), que "
                                           "precede toda recuperação e verificação, não terminou em %3 s (read "
                                           "timeout do alias); nada foi gravado. O que fazer: para um arquivo "
                                           "deste tamanho, aumente o read timeout do alias e execute de novo.")
                                .arg(conexao.config().nome, conexao.config().banco)
                                .arg(limite));
        if (acompanhar)
            acompanhar();
    };
    QStringList problemas = problemasAchados(conexao, [&] {
        return selecionarAcompanhado(conexao.banco(), verificacao, intervaloDeAcompanhamentoMs, acompanhado);
    });
    // SQLite answers a sound file with the single row "ok", which is no problem; without this
    // removal every healthy file would be reported as damaged.
    problemas.removeAll(QStringLiteral("ok"));
    if (!problemas.isEmpty())
        throw conexao.erroDeDano(QStringLiteral("a verificação rápida do arquivo, antes de gravar, "
                                                "achou %1 problema(s); o primeiro: %2; nada foi gravado")
                                     .arg(problemas.size())
                                     .arg(problemas.first()));
}
