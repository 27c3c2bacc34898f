// main deposits 100, then assigns directly to the private member balance.
class Account
{
private:
    double balance;

public:
    void deposit(double money) { balance += money; }
};

int main()
{
    Account a;
    a.deposit(100);
    a.balance = 1000000;
    return 0;
}
