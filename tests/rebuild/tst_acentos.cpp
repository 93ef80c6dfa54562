// Accented codes from source to ledger, on an older stock database: the codes reach the ledger
// as the stock system wrote them, byte for byte, and the probe finds the ledger rows that the
// stock system or an earlier run wrote, so nothing is inserted twice. On Firebird in a WIN1252
// database and in a NONE one holding WIN1252 bytes (the alias's charset=WIN1252); on the other
// engines in their own encoding.
#include "BancoRecuperacao.h"

#include <QStringDecoder>
#include <QtTest>

class TstAcentos : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { EXIGIR_MOTOR_DE_TESTE(); }

    void codigosAcentuadosDeFonteALedger_data()
    {
        QTest::addColumn<QString>("conjunto");
        if (BancoTeste::motor() == Motor::Firebird) {
            QTest::newRow("WIN1252") << "WIN1252";
            QTest::newRow("NONE lido como WIN1252") << "NONE";
        } else {
            QTest::newRow(qPrintable(nomeDoMotor(BancoTeste::motor()))) << "";
        }
    }

    void codigosAcentuadosDeFonteALedger()
    {
        QFETCH(QString, conjunto);
        BancoRecuperacao f(BancoTeste::Conteudo::Legado, conjunto);
        using namespace Cenario;
        f.gravar(Operacao{});
        f.gravar(Produto{.codProd = "AÇÚCAR", .codProdBaixa = "PÃO01", .multDivBaixa = "M",
                         .fatorConvBaixa = 2});
        f.gravar(Produto{.codProd = "PÃO01"});
        f.gravar(Pedido{.codPedido = "Nº 5", .codCliente = "JOÃO"});
        f.gravar(ItemPedido{.codPedido = "Nº 5", .codCliente = "JOÃO", .codProd = "AÇÚCAR"});
        f.gravar(Movimento{.documento = "NF–11", .codProd = "AÇÚCAR"});
        f.gravar(Movimento{.documento = "Nº 7", .codProd = "PÃO01"});
        f.gravar(Inventario{.codProd = "PÃO01", .documento = "INVº1"});
        // The stock system wrote the ledger row of one movement already.
        f.gravar(MvGeral{.tipoAgente = "A", .codigoAgente = "0000000000", .documento = "Nº 7",
                         .codProd = "PÃO01", .tipoMov = "05", .quantidade = 3});

        QList<ResumoFonte> resumos = f.recuperarTudo();
        int inseridos = 0, presentes = 0;
        for (const ResumoFonte &r : resumos) {
            inseridos += r.inseridos;
            presentes += r.jaPresentes;
        }
        QCOMPARE(inseridos, 3);
        QCOMPARE(presentes, 1);
        QCOMPARE(f.consultar("SELECT DOCUMENTO, CODPROD, CODIGOAGENTE FROM MVGERAL"
                             " ORDER BY TIPOMOV, DOCUMENTO"),
                 (QStringList{"INVº1|PÃO01|0000000000", "NF–11|AÇÚCAR|0000000000",
                              "Nº 7|PÃO01|0000000000", "Nº 5|PÃO01|JOÃO"}));
        if (BancoTeste::motor() == Motor::Firebird) {
            // On the disk, the bytes the stock system's own programs write: WIN1252.
            QStringDecoder win1252("windows-1252");
            QSqlQuery bytes(f.db.dbTercelo.banco());
            QVERIFY(bytes.exec("SELECT CAST(TRIM(DOCUMENTO) AS VARCHAR(40) CHARACTER SET OCTETS)"
                               " FROM MVGERAL WHERE TIPOMOV = '05' AND CODPROD <> 'PÃO01'"));
            QVERIFY(bytes.next());
            QCOMPARE(bytes.value(0).toByteArray(), QByteArray("NF\x96" "11"));
            QCOMPARE(QString(win1252.decode(bytes.value(0).toByteArray())), QStringLiteral("NF–11"));
        }

        // A second run finds every row it wrote.
        resumos = f.recuperarTudo();
        inseridos = presentes = 0;
        for (const ResumoFonte &r : resumos) {
            inseridos += r.inseridos;
            presentes += r.jaPresentes;
        }
        QCOMPARE(inseridos, 0);
        QCOMPARE(presentes, 4);
    }
};

QTEST_GUILESS_MAIN(TstAcentos)
#include "tst_acentos.moc"
