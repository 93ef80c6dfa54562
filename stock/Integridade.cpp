#include "Integridade.h"

#include "TabelasMovimento.h"
#include "sql/Dialeto.h"
#include "sql/EsperaBloqueio.h"

#include <QSqlError>
#include <QSqlQuery>

void verificarIntegridade(Conexao &conexao,
                          const std::function<void(const QString &tabela)> &antesDaTabela)
{
    for (const QString &tabela : Tabelas::lidasPorUmaExecucao()) {
        if (antesDaTabela)
            antesDaTabela(tabela);
        QStringList problemas;
        esperarPeloBloqueio(conexao, [&] {
            problemas.clear();
            const auto chamada = conexao.vigiar();
            QSqlQuery verificacao(conexao.banco());
            verificacao.setForwardOnly(true);
            if (verificacao.exec(dialetoDe(conexao.motor()).integridade(tabela)))
                while (verificacao.next())
                    problemas << verificacao.value(0).toString();
            if (verificacao.lastError().type() == QSqlError::NoError)
                return true;
            if (tipoDaFalha(conexao.motor(), verificacao.lastError()) == FalhaComando::Bloqueio)
                return false;
            throw conexao.erroDoServidor(verificacao.lastError());
        }, {});
        if (!problemas.isEmpty())
            throw conexao.erroDeDano(QStringLiteral("a verificação de integridade achou %1 "
                                                    "problema(s) em %2; o primeiro: %3")
                                         .arg(problemas.size())
                                         .arg(tabela, problemas.first()));
    }
}
