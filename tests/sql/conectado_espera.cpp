// Opens the Firebird database that RECMOV_ESPERA_BANCO names ("host port path user", the
// password in RECMOV_ESPERA_SENHA), says "conectado" on standard output and waits a minute:
// tst_firebird sends it a signal meanwhile.
#include "sql/Conexao.h"
#include "sql/Erros.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList partes = qEnvironmentVariable("RECMOV_ESPERA_BANCO").split(u' ');
    if (partes.size() != 4)
        return 2;
    ConfigAlias config;
    config.nome = QStringLiteral("Espera");
    config.motor = Motor::Firebird;
    config.host = partes.at(0);
    config.porta = partes.at(1).toInt();
    config.banco = partes.at(2);
    config.usuario = partes.at(3);
    config.senha = qEnvironmentVariable("RECMOV_ESPERA_SENHA");
    try {
        Conexao conexao(config);
        conexao.iniciar();
        std::puts("conectado");
        std::fflush(stdout);
        QThread::sleep(60);
    } catch (const ErroBanco &erro) {
        std::fprintf(stderr, "%s\n", erro.what());
        return 1;
    }
    return 0;
}
