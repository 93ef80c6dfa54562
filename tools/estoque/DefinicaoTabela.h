// One table of the stock system's schema, described column by column and written out as a
// CREATE TABLE that SQLite, Firebird and PostgreSQL all accept: unquoted upper-case names,
// VARCHAR text, DATE / TIMESTAMP dates, DOUBLE PRECISION numbers. Key columns are declared
// NOT NULL (Firebird wants that of a primary key) and form the table's primary key.
#pragma once

#include <QString>
#include <QStringList>

namespace TipoColuna {
QString texto(int largura);
inline const QString data = QStringLiteral("DATE");
inline const QString dataHora = QStringLiteral("TIMESTAMP");
inline const QString numero = QStringLiteral("DOUBLE PRECISION");
inline const QString inteiro = QStringLiteral("INTEGER");

// The stock system's codes. The widths are generous: its codes are shorter, but a test may use
// longer ones.
inline const QString empresa = texto(10);
inline const QString produto = texto(20);
inline const QString grade = texto(10);
inline const QString documento = texto(20);
inline const QString agente = texto(20);    // customer, supplier, carrier, agent of a ledger row
inline const QString tipo = texto(5);       // order type, movement type, agent type, series
inline const QString operacao = texto(10);
inline const QString indicador = texto(5);  // one-letter flags such as "S" / "N"
inline const QString descricao = texto(60);
inline const QString observacao = texto(200);
} // namespace TipoColuna

class DefinicaoTabela {
public:
    explicit DefinicaoTabela(QString nome);

    // Columns in table order. padrao, when given, is the column's DEFAULT (an SQL literal).
    DefinicaoTabela &coluna(const QString &nome, const QString &tipo, const QString &padrao = {});
    // Several columns of one type.
    DefinicaoTabela &colunas(const QStringList &nomes, const QString &tipo);
    // The primary key; every column named must already be declared.
    DefinicaoTabela &chave(const QStringList &colunasChave);

    const QString &nome() const { return m_nome; }
    QString ddl() const;

private:
    struct Coluna {
        QString nome, tipo, padrao;
    };
    QString m_nome;
    QList<Coluna> m_colunas;
    QStringList m_chave;
};
