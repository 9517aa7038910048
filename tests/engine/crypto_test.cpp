// The crypto facility against published vectors (RFC 1321, RFC 6070,
// NIST SP 800-38A, RFC 4648) and its failure reports on malformed input.
#include "Engine/Crypto/Aes.h"
#include "Engine/Crypto/Base64.h"
#include "Engine/Crypto/Digest.h"

#include <gtest/gtest.h>

using namespace Engine::Crypto;

namespace {

// Reads two digits at a time, so "abc" gives the single byte 0xab and the odd last digit is
// dropped. std::stoi throws when a pair does not start with a hex digit; for the constants below
// that would happen before any test runs.
Bytes FromHex(std::string_view hex) {
  Bytes out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return out;
}

// NIST SP 800-38A, F.1.5 / F.2.5 (AES-256).
const AesKey kNistKey =
    *MakeAesKey(FromHex("603e01f07fb708a8cd9928c3910cfcdb4f14896a908d0f7920f142acd9071d5f"));
// The optional is dereferenced unchecked, so the text must stay at 32 digits: MakeAesIv gives no
// value for a wrong length.
const AesIv kNistIv = *MakeAesIv(FromHex("000102030405060708090a0b0c0d0e0f"));
// 128 digits make 64 bytes, exactly four AES blocks. PKCS#7 then adds a whole fifth block, so each
// cipher text made from this is 80 bytes long.
const Bytes kNistPlain = FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                                 "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");

// The first cipher block of one 16-byte clear-text block under ECB.
Bytes EncipherOneBlock(const Bytes& block) {
  // Encrypting 16 bytes gives 32, the second half being the enciphered padding block. ECB
  // enciphers each block by itself, so the first half alone is still a valid message, and
  // decrypting it takes the caller's own last bytes for the padding.
  const Bytes cipher = Aes256EcbEncrypt(kNistKey, block);
  return Bytes(cipher.begin(), cipher.begin() + 16);
}

} // namespace

TEST(Crypto, Md5MatchesRfc1321) {
  // The two longest texts need a second 64-byte MD5 block: 62 characters leave no room for the end
  // marker and the 8-byte length, and 80 characters overflow the first block by 16.
  const std::pair<const char*, const char*> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [text, hex] : cases)
    EXPECT_EQ(Md5Hex(text), hex) << text;
}

TEST(Crypto, Pbkdf2HmacSha1MatchesRfc6070) {
  const struct {
    // Held as std::string because the last case has zero bytes inside its password and salt. Its
    // explicit lengths, 9 and 5, keep the text after the zero, where a plain literal would end at
    // "pass" and "sa".
    std::string password, salt;
    int iterations;
    // HMAC-SHA1 yields 20 bytes at a time, so 25 needs a second block cut to 5 bytes, and 16 cuts
    // the first one short.
    std::size_t length;
    const char* hex;
  } cases[] = {
      {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
      {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
      {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
       "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
      {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16, "56fa6aa75548099dcc37d7f03425e0c3"},
  };
  for (const auto& c : cases) {
    const auto key = Pbkdf2HmacSha1(AsBytes(c.password), AsBytes(c.salt), c.iterations, c.length);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(ToHex(*key), c.hex) << c.password << " x" << c.iterations;
  }
  // Zero iterations and a zero length are reported as no value, not as an empty key.
  EXPECT_FALSE(Pbkdf2HmacSha1(AsBytes("p"), AsBytes("s"), 0, 20).has_value());
  EXPECT_FALSE(Pbkdf2HmacSha1(AsBytes("p"), AsBytes("s"), 1, 0).has_value());
}

TEST(Crypto, AesMatchesNistVectorsAndPadsWithPkcs7) {
  // The first four blocks are the published cipher text; the fifth, the
  // enciphered padding block, came from
  //   xxd -r -p <<< $PLAIN | openssl enc -aes-256-{cbc,ecb} -K $KEY [-iv $IV] | xxd -p
  const struct {
    const char* mode;
    Bytes cipher;
    Bytes expected;
  } cases[] = {
      {"CBC", Aes256CbcEncrypt(kNistKey, kNistIv, kNistPlain),
       FromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
               "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"
               "3f461796d6b0d6b2e0c2a72b4d80e644")},
      {"ECB", Aes256EcbEncrypt(kNistKey, kNistPlain),
       FromHex("f3eed1bdb5d2a03c064b5a7e3db181f8591ccb10d410ed26dc5ba74a31362870"
               "b6ed21b99ca6f4f9f153e7b1beafed1d23304b7a39f9f3ff067d8d8f9e24ecc7"
               "4c45dfb3b3b484ec35b0512dc8c1c4d6")},
  };
  // Compared as hex text so that a mismatch prints readable digits.
  for (const auto& c : cases)
    EXPECT_EQ(ToHex(c.cipher), ToHex(c.expected)) << c.mode;
  // The cases are picked by position here, CBC first and ECB second, so their order in the table
  // matters. A failed decryption is an empty optional, which never equals the clear text.
  EXPECT_EQ(Aes256CbcDecrypt(kNistKey, kNistIv, cases[0].cipher), kNistPlain);
  EXPECT_EQ(Aes256EcbDecrypt(kNistKey, cases[1].cipher), kNistPlain);

  // The empty input is one whole padding block, and it comes back empty.
  const Bytes empty = Aes256EcbEncrypt(kNistKey, {});
  // The same 16 bytes end the ECB case above: both are the block of sixteen 0x10 bytes, and ECB
  // gives equal blocks equal cipher text. The CBC case ends differently because its last block is
  // chained to the one before.
  EXPECT_EQ(ToHex(empty), "4c45dfb3b3b484ec35b0512dc8c1c4d6");
  EXPECT_EQ(Aes256EcbDecrypt(kNistKey, empty), Bytes{});
  // One byte too few for the 32-byte key, then one too many for the 16-byte IV.
  EXPECT_FALSE(MakeAesKey(Bytes(31)).has_value());
  EXPECT_FALSE(MakeAesIv(Bytes(17)).has_value());
}

TEST(Crypto, AesDecryptReportsBadLengthAndBadPadding) {
  const Bytes cbc = Aes256CbcEncrypt(kNistKey, kNistIv, kNistPlain);
  // None of these is a whole, non-zero number of blocks; 79 is the full message less one byte.
  // Size 0 is refused because even an empty message encrypts to one block.
  for (std::size_t size : {0, 15, 17, 79}) {
    EXPECT_FALSE(Aes256CbcDecrypt(kNistKey, kNistIv, Bytes(cbc.begin(), cbc.begin() + size)).has_value())
        << size;
    EXPECT_FALSE(Aes256EcbDecrypt(kNistKey, Bytes(size)).has_value()) << size;
  }
  // One enciphered block whose clear text ends in the given bytes: only a
  // well-formed PKCS#7 tail is accepted.
  const struct {
    Bytes tail;
    // For an accepted tail this is 16 less the last byte: 0x02 keeps 14, 0x01 keeps 15. Rejected
    // are a count of 0x00, a count of 0x11 (17, more than a block), and a count that the bytes
    // before it do not repeat, as in 03 03 02 or a lone 0x10.
    int keptBytes; // -1: rejected
  } tails[] = {{{0x02, 0x02}, 14}, {{0x10}, -1}, {{0x03, 0x03, 0x02}, -1}, {{0x01, 0x00}, -1}, {{0x00}, -1},
               {{0x11}, -1},       {{0x01}, 15}};
  for (const auto& t : tails) {
    // The filler 0x41 is no valid padding count, so only the tail copied over the end can form the
    // padding.
    Bytes block(16, 0x41);
    std::copy(t.tail.begin(), t.tail.end(), block.end() - static_cast<long>(t.tail.size()));
    const auto plain = Aes256EcbDecrypt(kNistKey, EncipherOneBlock(block));
    if (t.keptBytes < 0) {
      EXPECT_FALSE(plain.has_value()) << ToHex(t.tail);
    } else {
      ASSERT_TRUE(plain.has_value()) << ToHex(t.tail);
      EXPECT_EQ(plain->size(), static_cast<std::size_t>(t.keptBytes));
    }
  }
  // A full-padding block of sixteen 0x10 bytes is valid and yields nothing.
  EXPECT_EQ(Aes256EcbDecrypt(kNistKey, EncipherOneBlock(Bytes(16, 0x10))), Bytes{});
}

// The kept cipher gives the one-shot results for every message: each starts
// the chain again from the IV, also after a rejected one.
TEST(Crypto, KeptCipherMatchesTheOneShotFunctionsMessageAfterMessage) {
  Aes256CbcCipher cipher(kNistKey, kNistIv);
  const Bytes expected = Aes256CbcEncrypt(kNistKey, kNistIv, kNistPlain);
  const Bytes expectedEmpty = Aes256CbcEncrypt(kNistKey, kNistIv, {});
  // Both buffers are reused for every call, so the comparisons also show that Encrypt and Decrypt
  // replace what an earlier message left there.
  Bytes sealed, opened;
  // The second round starts after two rejected messages and an empty one, so chain state left over
  // from any of them would change its cipher text.
  for (int round = 0; round < 2; ++round) {
    cipher.Encrypt(kNistPlain, sealed);
    EXPECT_EQ(sealed, expected) << round;
    ASSERT_TRUE(cipher.Decrypt(sealed, opened)) << round;
    EXPECT_EQ(opened, kNistPlain) << round;
    EXPECT_FALSE(cipher.Decrypt(Bytes(sealed.begin(), sealed.begin() + 17), opened)) << round;
    Bytes badPadding = sealed;
    // A changed bit in the last cipher block scrambles that whole block when deciphered, the
    // padding with it. Key, IV and text are fixed, so the outcome is the same on every run.
    badPadding.back() ^= 0x01;
    EXPECT_FALSE(cipher.Decrypt(badPadding, opened)) << round;
    cipher.Encrypt({}, sealed);
    EXPECT_EQ(sealed, expectedEmpty) << round;
  }
}

TEST(Crypto, Base64MatchesRfc4648) {
  // The lengths 0 to 6 go through each remainder of three twice or more: one byte left over gives
  // two padding signs, two give one, none gives none.
  const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                       {"f", "Zg=="},
                                                       {"fo", "Zm8="},
                                                       {"foo", "Zm9v"},
                                                       {"foob", "Zm9vYg=="},
                                                       {"fooba", "Zm9vYmE="},
                                                       {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(Base64Encode(AsBytes(plain)), encoded);
    const auto decoded = Base64Decode(encoded);
    ASSERT_TRUE(decoded.has_value()) << encoded;
    EXPECT_EQ(AsText(*decoded), plain);
  }
  // Each byte value occurs once, from 255 down to 0. 256 is 85 groups of three and one byte over,
  // so the round trip covers padding as well.
  Bytes all(256);
  for (int i = 0; i < 256; ++i)
    all[i] = static_cast<uint8_t>(255 - i);
  // The bits split into 62, 63 and 60, the last filled up with two zero bits, which gives "+", "/"
  // and "8": the two symbols that differ in the URL alphabet are both checked.
  EXPECT_EQ(Base64Encode(Bytes{0xfb, 0xff}), "+/8=");
  EXPECT_EQ(Base64Decode(Base64Encode(all)), all);
}

TEST(Crypto, Base64DecodeIsStrict) {
  // Besides bad lengths, misplaced padding and foreign characters, unused bits must be zero:
  // "Zh==" would give the same byte as "Zg==", but h is 33 (100001) and its last four bits are not
  // all zero. "Zm9=" fails likewise, as 9 is 61 (111101) and its last two bits are 01.
  for (const char* text : {"Zg", "Zg=", "Zm9", "Zh==", "Zm9=", "Zg==Zg==", "Z===", "====", "Zm 9v", "Zm9v\n",
                           "Zm-v", "Zm9_", "Zg=a", "=Zm9", "Zm9v====", "\xc3\xa9xyz"})
    EXPECT_FALSE(Base64Decode(text).has_value()) << text;
}
