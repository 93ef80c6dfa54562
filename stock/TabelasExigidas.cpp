#include "TabelasExigidas.h"

#include "sql/Erros.h"
#include "TabelasMovimento.h"

#include <QSqlQuery>

QStringList tabelasAusentes(Conexao &conexao)
{
    QStringList ausentes;
    for (const QString &tabela : Tabelas::lidasPorUmaExecucao()) {
        QSqlQuery sonda(conexao.banco());
        sonda.setForwardOnly(true);
        if (!sonda.exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(tabela)))
            ausentes << tabela;
    }
    return ausentes;
}

void exigirTabelasDoEstoque(Conexao &conexao, const QString &alias)
{
    const QStringList ausentes = tabelasAusentes(conexao);
    if (ausentes.isEmpty())
        return;
    throw ErroBanco(
        QStringLiteral("O banco do alias \"%1\" não é o do sistema de estoque: %2 %3. Confira o "
                       "banco indicado no alias.")
            .arg(alias,
                 ausentes.size() == 1 ? QStringLiteral("não existe a tabela")
                                      : QStringLiteral("não existem as tabelas"),
                 ausentes.join(QStringLiteral(", "))));
}
