// One table of the stock system's schema, described column by column and written out as a
// CREATE TABLE that SQLite, Firebird and PostgreSQL all accept: unquoted upper-case names,
// VARCHAR or CHAR text, DATE / TIMESTAMP dates, DOUBLE PRECISION numbers. The columns of a
// primary key are declared NOT NULL (Firebird wants that of a primary key); those of a unique
// key stay nullable.
#pragma once

#include <QString>
#include <QStringList>

// The two flavours of the schema. Atual: today's tidy schema, codes in VARCHAR columns, every
// table with a primary key. Legado: as older stock databases declare the same tables: codes
// and flags in CHAR columns wider than most of their values, the movement sources keyed by a
// unique key whose columns take NULL, the products with no key at all (a code may be listed
// twice), the ledger's DT_MOVIMENTO a TIMESTAMP that a stock system stamps with the time of
// the write; the ledger and the operations keep their primary key.
enum class Feitio { Atual, Legado };

namespace TipoColuna {
QString texto(int largura); // VARCHAR(largura)
QString fixo(int largura);  // CHAR(largura)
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

// The types of the stock system's codes in a flavour of the schema.
struct TiposCodigo {
    QString empresa, produto, grade, documento, agente, tipo, operacao, indicador;
    QString diaMvGeral; // the ledger's movement date
};
const TiposCodigo &tiposCodigo(Feitio feitio);

class DefinicaoTabela {
public:
    explicit DefinicaoTabela(QString nome);

    // Columns in table order. padrao, when given, is the column's DEFAULT (an SQL literal).
    DefinicaoTabela &coluna(const QString &nome, const QString &tipo, const QString &padrao = {});
    // Several columns of one type.
    DefinicaoTabela &colunas(const QStringList &nomes, const QString &tipo);
    enum class Chave { Primaria, Unica };
    // The table's key; every column named must already be declared.
    DefinicaoTabela &chave(const QStringList &colunasChave, Chave tipo = Chave::Primaria);

    const QString &nome() const { return m_nome; }
    QString ddl() const;

private:
    struct Coluna {
        QString nome, tipo, padrao;
    };
    QString m_nome;
    QList<Coluna> m_colunas;
    QStringList m_chave;
    Chave m_tipoChave = Chave::Primaria;
};
