-- A phone links a profile only when the whole number matches: a number of another country that ends in the
-- same ten digits is another person. Ten digits alone are a Mexican number (+52), as the app writes them.

create or replace function korvel_private.telefono_e164(p_telefono text) returns text
language sql immutable as $$
  with d as (select regexp_replace(coalesce(p_telefono, ''), '\D', '', 'g') as digitos,
                    btrim(coalesce(p_telefono, '')) like '+%' as internacional)
  select case when digitos = '' then null
              when internacional then '+' || digitos
              when length(digitos) = 10 then '+52' || digitos
              else '+' || digitos end
  from d
$$;
grant execute on function korvel_private.telefono_e164(text) to anon, authenticated, service_role;

create or replace function fn_vincular_perfil_telefono(p_nuevo_uid text, p_telefono text) returns text
language plpgsql security definer set search_path = public, korvel_private, extensions, pg_temp as $$
declare
  v_claims jsonb := korvel_private.fn_lp_jwt_claims();
  v_telefono text := korvel_private.telefono_e164(p_telefono);
begin
  if v_claims ->> 'sub' is distinct from p_nuevo_uid then
    raise exception 'Solo puedes vincular tu propio usuario' using errcode = '42501';
  end if;
  if v_telefono is null or length(v_telefono) < 9
     or korvel_private.telefono_e164(v_claims ->> 'phone_number') is distinct from v_telefono then
    raise exception 'El teléfono no está verificado para este usuario' using errcode = '42501';
  end if;
  return korvel_private.fn_lp_rekey_profile((select id from profiles
                                             where korvel_private.telefono_e164(telefono) = v_telefono
                                               and id <> p_nuevo_uid
                                             order by created_at limit 1), p_nuevo_uid);
end
$$;
